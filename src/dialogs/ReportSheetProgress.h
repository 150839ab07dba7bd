// The progress dialog of long report-sheet work (printing, saving as .xlsx,
// copying a large grid): it appears once the work has run half a second (a
// report's build a tenth of one), or sooner when the work's pace says it
// will run longer than that, shows how far it has got and offers 取消. It is
// window-modal over its parent, and every step it is told of lets the
// program handle its events, so the windows stay painted while the rest of
// the parent waits.
//
//   Report::ProgressDialog dialog(this, QStringLiteral("正在导出Excel文件..."));
//   writeXlsx(sheet, path, &error, dialog.progress());
#pragma once
#include "ReportSheet.h"

#include <QElapsedTimer>
#include <initializer_list>
#include <memory>
#include <vector>

class QProgressDialog;
class QWidget;

namespace Report {

class ProgressDialog {
public:
    static constexpr int kShowAfterMs = 500;
    // how long work runs before the dialog appears; tests that press 取消
    // make it appear at once, whatever the speed of the machine
    static void setShowAfterMs(int ms);
    // the same for work the clerk waits on at once (a report's build): the
    // dialog appears once it has run a tenth of a second and is not about to
    // end, so that the program is never still for longer
    static constexpr int kShowSoonAfterMs = 100;

    // soon: after kShowSoonAfterMs rather than kShowAfterMs
    ProgressDialog(QWidget* parent, const QString& label, bool soon = false);
    ~ProgressDialog();
    ProgressDialog(const ProgressDialog&) = delete;
    ProgressDialog& operator=(const ProgressDialog&) = delete;

    // the callback for the work: moves the bar, false once 取消 was pressed
    // (told on after that, it keeps the windows painted)
    Progress progress();
    bool cancelled() const;
    // shows the dialog now, for work that may run a while before it can tell
    // how far it has got (a statement before its first row)
    void showNow();

private:
    static constexpr int kMoveMs = 25;
    std::unique_ptr<QProgressDialog> m_dialog;
    QElapsedTimer m_moved;   // since the bar last moved
};

// One bar over a piece of work made of parts done one after the other (rows
// freed, read, written, measured): each part has its share of the bar's
// steps, fixed before the work begins, and tells its own (done, total), which
// moves the bar across that share only, however it counts. So the bar never
// moves back, and it ends at its maximum when the last part is done.
//
//   Report::Stages stages(progress, {reading, 2 * rows});
//   read(stages.part(0));
//   build(stages.part(1));
class Stages {
public:
    Stages(Progress whole, std::initializer_list<qint64> shares);
    // the progress of part `index` (empty when the whole has none)
    Progress part(int index) const;

private:
    Progress m_whole;
    std::vector<qint64> m_starts;   // where each part's share begins, and the end
    qint64 m_total = 0;
};

} // namespace Report
