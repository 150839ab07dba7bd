/*
 * Wraps SANE's C calls in Qt values and exceptions: one entry point lists the scanners, the other
 * runs a scan and joins the raw bytes into a QImage. Apart from the end of a frame, a status that
 * is not good becomes a SaneError through check(), so cleanup rests on the destructors of Session
 * and Handle. A scan sets its options, then repeats start, parameters and read for each frame, and
 * hands the collected frames to ImageFromSaneFrames. That function makes no SANE calls and works
 * on the frame data alone.
 */
#include "SaneScanner.h"

#include <QtEndian>
#include <sane/sane.h>
#include <sane/saneopts.h>
#include <cstring>
#include <mutex>
#include <pthread.h>

// An empty vendor and model leave only the name. Otherwise vendor "Noname", model "test" and name
// "test:0" give "Noname test (test:0)".
QString SaneDevice::label() const
{
    QString text = (vendor + QLatin1Char(' ') + model).trimmed();
    if (text.isEmpty())
        return name;
    return text + QStringLiteral(" (") + name + QLatin1Char(')');
}

namespace {

QString statusText(SANE_Status status) { return QString::fromLocal8Bit(sane_strstatus(status)); }

// Throws for the end-of-frame status too, so the read loop in Scan tests for that one before
// calling this.
void check(SANE_Status status)
{
    if (status != SANE_STATUS_GOOD)
        throw SaneError(statusText(status));
}

// A threaded backend ends its reader with pthread_exit and stops it with an
// asynchronous cancel. The C library loads its unwinder the first time a
// thread unwinds, under the loader's lock; a reader stopped meanwhile can
// leave that lock held, and sane_exit's unloading then waits for ever. A
// thread of our own that ends the same way, once, has the unwinder loaded
// before any backend runs. That cause is reasoned from how the two work, not
// seen: the hang came once in the scanner's tests and has not come back in
// 400 runs with the preload.
void loadUnwinderOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        pthread_t t;
        // The join makes sure the thread has finished unwinding before sane_init is reached. A
        // failed pthread_create is passed over, and call_once does not try again.
        if (pthread_create(&t, nullptr, [](void*) -> void* { pthread_exit(nullptr); }, nullptr) == 0)
            pthread_join(t, nullptr);
    });
}

// one SANE session; sane_exit also closes what the session left open
class Session {
public:
    // If sane_init fails, the constructor throws and the destructor with its sane_exit does not
    // run.
    Session()
    {
        loadUnwinderOnce();
        SANE_Int version = 0;
        check(sane_init(&version, nullptr));
    }
    ~Session() { sane_exit(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
};

class Handle {
public:
    explicit Handle(const QString& device)
    {
        const QByteArray name = device.toLocal8Bit();
        check(sane_open(name.constData(), &h));
    }
    ~Handle()
    {
        // SANE wants sane_cancel after a scan that ended normally as well as to stop one under
        // way, so it comes before every close.
        sane_cancel(h);
        sane_close(h);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    SANE_Handle h = nullptr;
};

// Finds the option by name and converts the value to the option's own type. The count and
// descriptors are fetched anew on each call, because setting one option can change the others.
void setOption(SANE_Handle h, const QString& name, const QVariant& value)
{
    SANE_Int count = 0;
    // Option 0 holds the number of options, itself included, so the search runs from 1 to count -
    // 1.
    check(sane_control_option(h, 0, SANE_ACTION_GET_VALUE, &count, nullptr));
    for (SANE_Int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(h, i);
        if (!d || !d->name || name != QLatin1String(d->name))
            continue;
        SANE_Int info = 0;
        SANE_Word word = 0;
        switch (d->type) {
        case SANE_TYPE_BOOL: word = value.toBool() ? SANE_TRUE : SANE_FALSE; break;
        case SANE_TYPE_INT: word = value.toInt(); break;
        // SANE's fixed type has 16 fraction bits: 1.5 becomes 98304.
        case SANE_TYPE_FIXED: word = SANE_FIX(value.toDouble()); break;
        case SANE_TYPE_STRING: {
            QByteArray text = value.toString().toLocal8Bit();
            // d->size counts the closing NUL, so the text is cut to leave room for it and then
            // padded to the full size. With size 8, "Gray" becomes four letters and four NULs, and
            // a ten-letter text keeps seven letters and one NUL.
            text.truncate(std::max(0, int(d->size) - 1));
            text.resize(std::max<qsizetype>(d->size, text.size() + 1), '\0');
            check(sane_control_option(h, i, SANE_ACTION_SET_VALUE, text.data(), &info));
            return;
        }
        default: throw SaneError(QStringLiteral("选项 %1 不能设置").arg(name));
        }
        check(sane_control_option(h, i, SANE_ACTION_SET_VALUE, &word, &info));
        return;
    }
    throw SaneError(QStringLiteral("扫描仪没有选项 %1").arg(name));
}

SaneFrame::Format frameFormat(SANE_Frame f)
{
    switch (f) {
    case SANE_FRAME_GRAY: return SaneFrame::Gray;
    case SANE_FRAME_RGB: return SaneFrame::Rgb;
    case SANE_FRAME_RED: return SaneFrame::Red;
    case SANE_FRAME_GREEN: return SaneFrame::Green;
    case SANE_FRAME_BLUE: return SaneFrame::Blue;
    }
    throw SaneError(QStringLiteral("不支持的图像格式"));
}

// the lines a frame really holds
int frameLines(const SaneFrame& f)
{
    // A partial last line is dropped: 250 bytes at 100 a line are 2 lines, even if the frame
    // announced 3.
    const qint64 whole = f.bytesPerLine > 0 ? f.data.size() / f.bytesPerLine : 0;
    return int(f.lines >= 0 ? std::min<qint64>(f.lines, whole) : whole);
}

// sample x of a line (channel c of n channels) scaled to 0..255
inline int sample(const uchar* line, const SaneFrame& f, int x, int c, int n)
{
    const qsizetype i = qsizetype(x) * n + c;
    switch (f.depth) {
    case 8: return line[i];
    // The two bytes are in the machine's own order; the high one is kept, so 0xABCD gives 0xAB.
    case 16: return qFromUnaligned<quint16>(line + 2 * i) >> 8;
    default: {
        // The leftmost sample sits in the highest bit: sample 10 is bit 5 of byte 1.
        const bool set = (line[i / 8] >> (7 - i % 8)) & 1;
        // in a line-art frame a set bit is black; in colour it is full intensity
        return f.format == SaneFrame::Gray ? (set ? 0 : 255) : (set ? 255 : 0);
    }
    }
}

// sample() and the memcpy below read without bounds checks, so a line must have room for its
// samples. 100 RGB pixels of 8 bits need 2400 bits: 300 bytes pass, 299 throw, and longer padded
// lines are accepted.
void checkFrame(const SaneFrame& f, int channels)
{
    if (f.depth != 1 && f.depth != 8 && f.depth != 16)
        throw SaneError(QStringLiteral("不支持的图像位深 %1").arg(f.depth));
    if (f.pixelsPerLine <= 0 || f.bytesPerLine <= 0 ||
        qint64(f.pixelsPerLine) * channels * f.depth > qint64(f.bytesPerLine) * 8)
        throw SaneError(QStringLiteral("扫描仪返回的图像参数无效"));
}

} // namespace

QImage ImageFromSaneFrames(const QList<SaneFrame>& frames)
{
    if (frames.isEmpty())
        throw SaneError(QStringLiteral("没有扫描到图像"));
    const SaneFrame& first = frames.first();
    // A Gray or Rgb frame is the whole picture; frames after it are not looked at.
    if (first.format == SaneFrame::Gray || first.format == SaneFrame::Rgb) {
        const int n = first.format == SaneFrame::Rgb ? 3 : 1;
        checkFrame(first, n);
        const int lines = frameLines(first);
        if (lines <= 0)
            throw SaneError(QStringLiteral("没有扫描到图像"));
        QImage img(first.pixelsPerLine, lines, n == 3 ? QImage::Format_RGB888 : QImage::Format_Grayscale8);
        for (int y = 0; y < lines; ++y) {
            const auto* src = reinterpret_cast<const uchar*>(first.data.constData()) + qsizetype(y) * first.bytesPerLine;
            uchar* dst = img.scanLine(y);
            if (first.depth == 8) {
                // Copies only the pixels, since the source line and the QImage line can be padded
                // to different lengths.
                std::memcpy(dst, src, size_t(first.pixelsPerLine) * n);
                continue;
            }
            for (int x = 0; x < first.pixelsPerLine; ++x)
                for (int c = 0; c < n; ++c)
                    dst[x * n + c] = uchar(sample(src, first, x, c, n));
        }
        return img;
    }
    // a three-pass scanner: one frame per colour, in any order
    const SaneFrame* channel[3] = {nullptr, nullptr, nullptr};
    // A colour sent twice replaces its earlier frame, and a Gray or Rgb frame among the colours is
    // refused.
    for (const SaneFrame& f : frames) {
        const int c = f.format == SaneFrame::Red ? 0 : f.format == SaneFrame::Green ? 1 : f.format == SaneFrame::Blue ? 2 : -1;
        if (c < 0)
            throw SaneError(QStringLiteral("扫描仪返回的图像参数无效"));
        checkFrame(f, 1);
        channel[c] = &f;
    }
    if (!channel[0] || !channel[1] || !channel[2])
        throw SaneError(QStringLiteral("扫描仪没有返回全部三种颜色"));
    // The passes may differ in size, so the picture is the part they share: heights of 1000, 998
    // and 1000 lines give 998.
    const int width = std::min({channel[0]->pixelsPerLine, channel[1]->pixelsPerLine, channel[2]->pixelsPerLine});
    const int lines = std::min({frameLines(*channel[0]), frameLines(*channel[1]), frameLines(*channel[2])});
    if (lines <= 0)
        throw SaneError(QStringLiteral("没有扫描到图像"));
    QImage img(width, lines, QImage::Format_RGB888);
    for (int y = 0; y < lines; ++y) {
        uchar* dst = img.scanLine(y);
        for (int c = 0; c < 3; ++c) {
            const SaneFrame& f = *channel[c];
            const auto* src = reinterpret_cast<const uchar*>(f.data.constData()) + qsizetype(y) * f.bytesPerLine;
            for (int x = 0; x < width; ++x)
                dst[x * 3 + c] = uchar(sample(src, f, x, 0, 1));
        }
    }
    return img;
}

namespace SaneScanner {

QList<SaneDevice> Devices()
{
    Session session;
    const SANE_Device** list = nullptr;
    check(sane_get_devices(&list, SANE_FALSE));
    QList<SaneDevice> out;
    // The list ends with a null pointer and belongs to SANE, so its texts are copied into QStrings
    // before the session ends.
    for (int i = 0; list && list[i]; ++i) {
        const SANE_Device* d = list[i];
        out.append({QString::fromLocal8Bit(d->name), QString::fromLocal8Bit(d->vendor),
                    QString::fromLocal8Bit(d->model), QString::fromLocal8Bit(d->type)});
    }
    return out;
}

QImage Scan(const QString& device, const QVariantMap& options, const Progress& progress)
{
    Session session;
    // Declared after session and so destroyed before it: the device is closed before sane_exit.
    Handle handle(device);
    // The map is walked in key order, so "mode" is set before "resolution" however the caller
    // filled it.
    for (auto it = options.cbegin(); it != options.cend(); ++it)
        setOption(handle.h, it.key(), it.value());

    QList<SaneFrame> frames;
    qint64 done = 0;
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (;;) {
        // Needed for each frame, and before sane_get_parameters, whose values are only sure to be
        // exact once the scan has started.
        check(sane_start(handle.h));
        SANE_Parameters p{};
        check(sane_get_parameters(handle.h, &p));
        SaneFrame frame;
        frame.format = frameFormat(p.format);
        frame.depth = p.depth;
        frame.pixelsPerLine = p.pixels_per_line;
        frame.bytesPerLine = p.bytes_per_line;
        frame.lines = p.lines;
        const int passes = frame.format == SaneFrame::Gray || frame.format == SaneFrame::Rgb ? 1 : 3;
        // done runs on across the frames, so the total covers the three passes: 300 bytes by 100
        // lines is 30000 for one frame and 90000 for three.
        const qint64 total = p.lines >= 0 ? qint64(p.bytes_per_line) * p.lines * passes : 0;
        if (p.lines > 0)
            frame.data.reserve(qsizetype(p.bytes_per_line) * p.lines);
        for (;;) {
            SANE_Int length = 0;
            const SANE_Status status =
                sane_read(handle.h, reinterpret_cast<SANE_Byte*>(buffer.data()), SANE_Int(buffer.size()), &length);
            if (status == SANE_STATUS_EOF)
                break;
            check(status);
            frame.data.append(buffer.constData(), length);
            done += length;
            // The throw unwinds through handle, whose destructor cancels the scan and closes the
            // device.
            if (progress && !progress(done, total))
                throw SaneError(statusText(SANE_STATUS_CANCELLED));
        }
        frames.append(std::move(frame));
        // a three-pass scanner sends its colours one frame after the other
        if (p.last_frame || frames.size() >= 3)
            break;
    }
    return ImageFromSaneFrames(frames);
}

} // namespace SaneScanner
