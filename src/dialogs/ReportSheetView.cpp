#include "ReportSheetView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace {
constexpr double kPixelsPerTwip = 1.0 / 15;
}

ReportSheetView::ReportSheetView(QWidget* parent) : QAbstractScrollArea(parent), m_sheet(new ReportSheet(this))
{
    Report::InstallSheetFonts();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(true);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(pal);
    connect(m_sheet, &ReportSheet::changed, this, &ReportSheetView::refresh);
}

const Report::SheetLayout& ReportSheetView::layout()
{
    if (m_layoutRevision != m_sheet->revision() || m_layoutViewport != viewport()->size()) {
        // the sheet's cells, and beyond them empty cells to fill the window
        const qint64 wantHeight = qint64(viewport()->height()) * 15;
        const qint64 wantWidth = qint64(viewport()->width()) * 15;
        const int rows = std::max(m_sheet->lastRow(), int(wantHeight / Report::kDefaultRowHeight) + 1);
        int cols = m_sheet->lastCol();
        qint64 width = 0;
        for (int c = 1; c <= cols; ++c)
            width += m_sheet->colWidthTwips(c);
        for (; width < wantWidth && cols < Report::kMaxCols; ++cols)
            width += m_sheet->colWidthTwips(cols + 1);
        m_layout = Report::SheetLayout(*m_sheet, rows, std::max(cols, 1));
        m_layoutRevision = m_sheet->revision();
        m_layoutViewport = viewport()->size();
    }
    return m_layout;
}

void ReportSheetView::refresh()
{
    // a hidden view (the report page behind the conditions while a report is
    // written) lays the sheet out once, when it is shown
    if (!isVisible())
        return;
    const Report::SheetLayout& l = layout();
    // sideways as far as the sheet's own columns reach: the empty ones after
    // them only fill the window
    const qint64 ownWidth = l.colLeft(std::clamp(m_sheet->lastCol(), 1, l.cols()) + 1);
    const int contentW = int(std::min<qint64>(ownWidth / 15, INT_MAX / 2));
    const int contentH = int(std::min<qint64>(l.height() / 15, INT_MAX / 2));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setRange(0, std::max(0, contentW - viewport()->width()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, std::max(0, contentH - viewport()->height()));
    viewport()->update();
}

void ReportSheetView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), Qt::white);
    const Report::SheetLayout& l = layout();
    const qint64 top = qint64(verticalScrollBar()->value()) * 15;
    const qint64 left = qint64(horizontalScrollBar()->value()) * 15;
    const int firstRow = l.rowAt(top);
    const int lastRow = l.rowAt(top + qint64(viewport()->height()) * 15);
    // all columns, so that a text running over from the left still shows
    const Report::CellRange area{firstRow, 1, lastRow, l.cols()};
    const QPointF origin(-double(left) * kPixelsPerTwip, double(l.rowTop(firstRow) - top) * kPixelsPerTwip);
    Report::paintCells(painter, *m_sheet, l, area, origin, kPixelsPerTwip, true);
}

void ReportSheetView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    refresh();
}

void ReportSheetView::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    refresh();
}

void ReportSheetView::scrollContentsBy(int, int) { viewport()->update(); }
