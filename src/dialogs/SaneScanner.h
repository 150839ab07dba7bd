// Scanner access through SANE: the list of scanners and one scan of a page
// into an image. Every call opens its own SANE session (sane_init ..
// sane_exit), so a scanner plugged in while the program runs is found, and
// SANE_CONFIG_DIR, read at sane_init, decides which backends are asked.
#pragma once
#include <QImage>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <stdexcept>

class SaneError : public std::runtime_error {
public:
    explicit SaneError(const QString& description)
        : std::runtime_error(description.toStdString()), text(description) {}
    QString text;
};

struct SaneDevice {
    QString name;     // what sane_open takes ("test:0")
    QString vendor;
    QString model;
    QString type;
    // the line a user chooses from: vendor, model and name
    QString label() const;
};

// one frame as SANE delivered it
struct SaneFrame {
    enum Format { Gray, Rgb, Red, Green, Blue };
    Format format = Gray;
    int depth = 8;             // bits per sample: 1, 8 or 16
    int pixelsPerLine = 0;
    int bytesPerLine = 0;
    int lines = -1;            // -1 when the scanner did not know the height
    QByteArray data;
};

// the picture of the frames of one scan (one Gray or Rgb frame, or the three
// colour frames of a three-pass scanner), 8 bits per channel; throws SaneError
// for frames it cannot put together
QImage ImageFromSaneFrames(const QList<SaneFrame>& frames);

namespace SaneScanner {

// the scanners SANE finds; throws SaneError
QList<SaneDevice> Devices();

// called while the data arrives: bytes read so far and the bytes expected
// (0 when unknown); returning false cancels the scan
using Progress = std::function<bool(qint64 done, qint64 total)>;

// scans one page from the named scanner. Options (by SANE option name, e.g.
// "mode", "resolution") are set before the scan starts. Throws SaneError;
// a cancelled scan throws with SANE's text for a cancelled operation.
QImage Scan(const QString& device, const QVariantMap& options = {}, const Progress& progress = {});

} // namespace SaneScanner
