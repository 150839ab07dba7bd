// The spreadsheet control of the report windows: shows its own ReportSheet
// (sheet()) at 15 twips a pixel, scrolling, read-only. Callers fill the
// sheet through its operations; the view follows every change. Only the rows
// it draws have their wrapped texts measured (the others stand at the heights
// known so far, see ReportSheet::knownRowHeight), so a large sheet shows at
// once; its scroll range grows as rows measured on the way turn out higher.
#pragma once
#include "ReportSheet.h"
#include "ReportSheetRender.h"

#include <QAbstractScrollArea>

class ReportSheetView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ReportSheetView(QWidget* parent = nullptr);

    ReportSheet& sheet() { return *m_sheet; }
    const ReportSheet& sheet() const { return *m_sheet; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void refresh();
    void setScrollRanges();
    Report::SheetLayout& layout();

    ReportSheet* m_sheet;
    Report::SheetLayout m_layout;
    quint64 m_layoutRevision = ~quint64(0);
    QSize m_layoutViewport;
};
