// The register windows: the list windows made from a register's description,
// their edit windows, and the picker buttons beside name boxes.
#include "WindowRects.h"

#include "EditorRun.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QList>
#include <QSize>
#include <QString>

#include <utility>

namespace {

using Rects::At;
using Rects::kAny;
using Rects::kInner;
using Rects::kOuter;
using Rects::Row;
using Rects::Twips;

// ---- the list windows ------------------------------------------------------

// the forms of a list window: the grouping list with its kinds over a query
// bar or without one, the key list of another table's values over a query
// bar, the grid alone over a query bar
enum class Form { Grouped, GroupedBare, KeyList, Short };

// the outer sizes a list window is given: 598 pixels high, and a smaller one
const QSize kLarger(12000, 8970);
const QSize kSmaller(9000, 6000);

QString rowName(const char* caption, const char* control, const QString& when)
{
    return QString::fromUtf8(caption) + QLatin1Char(' ') + QLatin1String(control) + QLatin1Char(' ') + when;
}

// the strip's buttons from the left: 刷新列表 at 240, 增加 400 after it, the
// others 40 apart (the short and key-list forms start with 增加 at 240); all
// 1400 × 360
std::vector<Row> stripRows(const char* caption, const char* window, Form form)
{
    const bool grouped = form == Form::Grouped || form == Form::GroupedBare;
    const QList<const char*> buttons = grouped
                                           ? QList<const char*>{"cmdRefresh", "cmdAdd", "cmdDel", "cmdSave", "cmdExcel"}
                                           : QList<const char*>{"cmdAdd", "cmdDel", "cmdSave", "cmdExcel"};
    const QList<int> lefts = grouped ? QList<int>{240, 2040, 3480, 4920, 6360} : QList<int>{240, 1680, 3120, 4560};
    std::vector<Row> rows;
    for (int i = 0; i < buttons.size(); ++i)
        rows.push_back(At(rowName(caption, buttons[i], QStringLiteral("at opening")), QString::fromUtf8(window), {}, {},
                          QLatin1String(buttons[i]), {lefts[i], kAny, 1400, 360}));
    // the strip along the bottom edge, 495 high
    rows.push_back(
        At(rowName(caption, "Picture1", QStringLiteral("at opening")), QString::fromUtf8(window), {}, {}, "Picture1", {0, kAny, kAny, 495}));
    return rows;
}

// the rows of a list window given the outer size W × H (twips):
//   grid M: left 2040 beside the list (the short form 0), top 0,
//           W − 2155 wide (the short form W − 100),
//           H − 1660 high over the query bar (H − 1060 without one);
//   query bar P2: under the grid (top = grid height), as wide, 580 high;
//   list L: 2025 wide, grid height + 280 beside the query bar, the key
//           list + 600, without a query bar grid height − 300;
//   kinds cmbType: 2025 × 300, top = list height (without a query bar it
//           ends where the grid ends);
//   退出: left W − 1860
std::vector<Row> resizedRows(const char* caption, const char* window, Form form, QSize outer, const QString& when)
{
    const int W = outer.width();
    const int H = outer.height();
    const bool bar = form != Form::GroupedBare;
    const int gridLeft = form == Form::Short ? 0 : 2040;
    const int gridWidth = W - (form == Form::Short ? 100 : 2155);
    const int gridHeight = H - (bar ? 1660 : 1060);
    const QString name = QString::fromUtf8(window);
    std::vector<Row> rows = {
        At(rowName(caption, "outer", when), name, {}, outer, kOuter, {0, 0, W, H}),
        At(rowName(caption, "M", when), name, {}, outer, "M", {gridLeft, 0, gridWidth, gridHeight}),
        At(rowName(caption, "cmdCancel", when), name, {}, outer, "cmdCancel", {W - 1860, kAny, 1400, 360}),
        At(rowName(caption, "Picture1", when), name, {}, outer, "Picture1", {0, kAny, kAny, 495}),
    };
    if (bar)
        rows.push_back(At(rowName(caption, "P2", when), name, {}, outer, "P2", {gridLeft, gridHeight, gridWidth, 580}));
    if (form == Form::Short)
        return rows;
    const int listHeight = gridHeight + (form == Form::KeyList ? 600 : bar ? 280 : -300);
    rows.push_back(At(rowName(caption, "L", when), name, {}, outer, "L", {0, 0, 2025, listHeight}));
    if (form != Form::KeyList)
        rows.push_back(At(rowName(caption, "cmbType", when), name, {}, outer, "cmbType", {0, listHeight, 2025, 300}));
    return rows;
}

// a list window that opens maximised, opened by the main window and then
// shown as an ordinary child window, so that it takes the size it is given
Rects::Opener unmaximised(const QString& window)
{
    return [window](EditorRun& e, std::unique_ptr<QWidget>&) -> QWidget* {
        if (!e.m->OpenWindow(window))
            return nullptr;
        QWidget* w = e.m->LoadedWindow(window);
        w->show();
        QApplication::processEvents();
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            sub->showNormal();
        return w;
    };
}

// a list window at opening (the room of the main window's area: the sides
// that the outer size decides are not checked), then given the larger and the
// smaller outer size
std::vector<Row> listWindow(const char* caption, const char* window, Form form, bool maximised = false)
{
    const QString name = QString::fromUtf8(window);
    const QString opening = QStringLiteral("at opening");
    std::vector<Row> rows = stripRows(caption, window, form);
    const int gridLeft = form == Form::Short ? 0 : 2040;
    rows.push_back(At(rowName(caption, "M", opening), name, {}, {}, "M", {gridLeft, 0, kAny, kAny}));
    if (form != Form::GroupedBare)
        rows.push_back(At(rowName(caption, "P2", opening), name, {}, {}, "P2", {gridLeft, kAny, kAny, 580}));
    if (form != Form::Short)
        rows.push_back(At(rowName(caption, "L", opening), name, {}, {}, "L", {0, 0, 2025, kAny}));
    for (const auto& [size, when] : {std::pair{kLarger, QStringLiteral("after resize")},
                                     std::pair{kSmaller, QStringLiteral("after a smaller resize")}})
        for (Row& r : resizedRows(caption, window, form, size, when))
            rows.push_back(maximised ? r.openedBy(unmaximised(name)) : std::move(r));
    return rows;
}

// ---- the edit windows ----------------------------------------------------------

// an edit window adding a record, made over the main window and shown (a
// window manager need not make a dialog of another program's making active)
Rects::Opener adding(const QString& window)
{
    return [window](EditorRun& e, std::unique_ptr<QWidget>& own) -> QWidget* {
        std::unique_ptr<RegisterEditWindow> w = Fixture::RegisterRun::editRegister(window, true, 0, 2, e.m);
        QWidget* made = w.get();
        own = std::move(w);
        return made;
    };
}

// a row of an edit window, opened adding a record
Row editRow(const char* caption, const char* window, const char* control, Twips rect)
{
    const QString name = QString::fromUtf8(window);
    return At(rowName(caption, control, QStringLiteral("at opening")), name, {}, {}, QLatin1String(control), rect)
        .openedBy(adding(name));
}

// ---- the edit windows on the office registers' frame -------------------------

// a box of the window: its control and width; a picker button or a remark
// gives its height too
struct Box {
    const char* control;
    int width;
    int height = kAny;
};

// a box of a column 3000 twips wide; one with the picker button right of it
// 2700 and the button 300 × 300; the remark across both columns 7935 × 2550
Box box(const char* control) { return {control, 3000}; }
Box picked(const char* control) { return {control, 2700}; }
Box picker(const char* control) { return {control, 300, 300}; }
Box remark() { return {"txtMemo", 7935, 2550}; }

// an edit window of the frame, of inner area 10815 × H: the tab control at
// 120, 120 and (W − 240) × (H − 720), the button bar 495 high along the
// bottom edge with 保存 and 退出 1400 × 360, and its boxes
std::vector<Row> frameWindow(const char* caption, const char* window, int height, const QList<Box>& boxes)
{
    std::vector<Row> rows = {
        editRow(caption, window, kInner, {0, 0, 10815, height}),
        editRow(caption, window, "SSTab1", {120, 120, 10815 - 240, height - 720}),
        editRow(caption, window, "Picture1", {0, height - 495, 10815, 495}),
        editRow(caption, window, "cmdSave", {kAny, kAny, 1400, 360}),
        editRow(caption, window, "cmdCancel", {kAny, kAny, 1400, 360}),
    };
    for (const Box& b : boxes)
        rows.push_back(editRow(caption, window, b.control, {kAny, kAny, b.width, b.height}));
    return rows;
}

// ---- the edit windows whose fields stand in a frame ----------------------------

Row framed(const char* caption, const char* window)
{
    return editRow(caption, window, "Frame1", {kAny, kAny, kAny, kAny});
}

std::vector<Row> all()
{
    std::vector<Row> rows;
    const auto add = [&rows](std::vector<Row> more) {
        for (Row& r : more)
            rows.push_back(std::move(r));
    };
    // the grouped lists over a query bar (the register family, the
    // documents, the office registers), without one (suppliers), the plate
    // lists of the vehicle records, and the short lists
    add(listWindow("请假记录", "frmAttendance", Form::Grouped));
    add(listWindow("加班记录", "frmAddClass", Form::Grouped));
    add(listWindow("行政发文", "frmFile", Form::Grouped));
    add(listWindow("会议文件", "frmMeeting", Form::Grouped));
    add(listWindow("来访登记", "frmVisit", Form::Grouped));
    add(listWindow("工作计划", "frmThing", Form::Grouped));
    add(listWindow("供应商管理", "frmPurvey", Form::GroupedBare));
    add(listWindow("常用网址", "frmWeb", Form::GroupedBare, true));
    add(listWindow("车辆费用", "frmCar2", Form::KeyList));
    add(listWindow("维修记录", "frmCar8", Form::KeyList));
    add(listWindow("车辆登记", "frmCar", Form::Short));
    // the lists that follow the same rules, given the larger size
    for (const auto& [caption, window] :
         {std::pair{"放行条登记", "frmPass"}, std::pair{"票务管理", "frmTicket"}, std::pair{"电话费用", "frmTel"},
          std::pair{"来往信函", "frmEmail"}, std::pair{"报销费用", "frmMoney"}, std::pair{"通讯录", "frmLinkman"},
          std::pair{"食堂管理", "frmRefectory"}, std::pair{"公司文件", "frmDocument"}, std::pair{"合同文件", "frmPact"}})
        add(resizedRows(caption, window, Form::Grouped, kLarger, QStringLiteral("after resize")));
    for (const auto& [caption, window] : {std::pair{"出车记录", "frmCar4"}, std::pair{"投保记录", "frmCar6"}})
        add(resizedRows(caption, window, Form::KeyList, kLarger, QStringLiteral("after resize")));
    add(listWindow("钥匙管理", "frmKey", Form::Short));
    add(listWindow("宿舍管理", "frmHouse", Form::Short));
    add(listWindow("印章管理", "frmSeal", Form::Short));
    add(listWindow("检查记录", "frmSafety", Form::Short));

    // the edit windows on the office registers' frame: 10815 × 5895, one
    // row taller 6255, two rows taller 6615
    add(frameWindow("来访登记", "frmVisit1", 5895,
                    {box("txtName"), box("DTP1"), box("txtVisitor"), picked("txtInterviewee"), picker("cmdQuery"),
                     box("txtInc"), box("txtTel"), remark()}));
    add(frameWindow("放行条登记", "frmPass1", 6615,
                    {box("txtName"), box("DTP1"), box("txtPasser"), box("txtInc"), box("txtTel"), picked("txtPasser1"),
                     picker("cmdQuery"), box("txtThing"), box("txtConfig"), box("cmbUnit"), box("txtNumber"), remark()}));
    // the tickets' five rows leave the remark less than its 2550 twips
    add(frameWindow("票务管理", "frmTicket1", 5895,
                    {picked("txtName"), picker("cmdQuery"), box("cmbType"), box("txtTname"), box("DTP1"),
                     box("txtMoney"), box("txtMission"), box("cmbNumber"), box("txtStartAddress"), box("txtMcount"),
                     box("txtLastAddress"), {"txtMemo", 7935}}));
    add(frameWindow("电话费用", "frmTel1", 6255,
                    {box("txtName"), box("cmbType"), box("cmbBranch"), picked("txtUsers"), picker("cmdQuery"),
                     box("cmbUseYear"), box("cmbUseMonth"), box("txtMoney"), remark()}));
    add(frameWindow("来往信函", "frmEmail1", 6615,
                    {box("txtName"), box("cmbeType"), box("cmbPurvey"), box("cmbType"), box("cmbNumber"), box("DTP1"),
                     box("txtMoney"), picked("txtSender"), picker("cmdQuery"), box("txtMcount"), picked("txtAccepter"),
                     picker("cmdQuery1"), remark()}));
    add(frameWindow("报销费用", "frmMoney1", 5895,
                    {box("txtName"), box("cmbType"), box("DTP1"), box("txtMoney"), box("txtUnit"), box("cmbBranch"),
                     picked("txtExecuter"), picker("cmdQuery"), picked("txtAssessor"), picker("cmdQuery1"), remark()}));
    add(frameWindow("钥匙管理", "frmKey1", 5895,
                    {box("txtName"), box("cmbReturn"), box("DTP1"), picked("txtBorrowMan"), picker("cmdQuery1"),
                     remark()}));
    // the dormitory's window holds the fee grid on its second page
    add(frameWindow("宿舍管理", "frmHouse1", 6255,
                    {box("txtName"), box("cmbType"), box("txtTel"), picked("txtAdmin"), picker("cmdQuery1"), remark()}));
    // 负责人 across both columns, 7620 wide with its picker button
    add(frameWindow("工作计划", "frmThing1", 5895,
                    {box("txtName"), box("cmbStatus"), box("DTP1"), box("txtAddress"), {"txtExecutor", 7620},
                     picker("cmdQuery"), remark()}));

    // the register family's edit windows hold their fields in Frame1
    for (const auto& [caption, window] : {std::pair{"请假记录", "frmAttendance1"}, std::pair{"加班记录", "frmAddClass1"},
                                          std::pair{"车辆信息", "frmCar1"}, std::pair{"车辆费用", "frmCar3"},
                                          std::pair{"出车记录", "frmCar5"}, std::pair{"投保记录", "frmCar7"},
                                          std::pair{"维修记录", "frmCar9"}, std::pair{"印章管理", "frmSeal1"},
                                          std::pair{"检查记录", "frmSafety1"}})
        rows.push_back(framed(caption, window));
    // the picker buttons of the register family, 300 × 300
    rows.push_back(editRow("请假记录", "frmAttendance1", "cmdQuery", {kAny, kAny, 300, 300}));
    rows.push_back(editRow("印章管理", "frmSeal1", "cmdQuery1", {kAny, kAny, 300, 300}));
    rows.push_back(editRow("行政发文", "frmFile1", "cmdQuery_3", {kAny, kAny, 300, 300}));
    // the repair window's fields, each 3000 wide
    for (const char* control : {"cmbNumber", "cmbType", "DTP1", "txtRecord", "cmbInc", "txtMoney"})
        rows.push_back(editRow("维修记录", "frmCar9", control, {kAny, kAny, 3000, kAny}));
    // the seal's calendar button beside 归还时间, a date picker 300 wide
    rows.push_back(editRow("印章管理", "frmSeal1", "DTP2", {kAny, kAny, 300, kAny}));
    // the small picture buttons of the trip report and of the employee
    // page's department
    rows.push_back(At(rowName("出车记录查询", "cmdQuery", QStringLiteral("at opening")), QStringLiteral("frmReport19"), {}, {},
                      "cmdQuery", {kAny, kAny, 300, 300}));
    rows.push_back(At(rowName("出车记录查询", "cmdQuery1", QStringLiteral("at opening")), QStringLiteral("frmReport19"), {},
                      {}, "cmdQuery1", {kAny, kAny, 300, 300}));
    rows.push_back(At(rowName("员工增加", "cmdQuery", QStringLiteral("at opening")), QStringLiteral("AssetsModify_EmployeeAdd"),
                      QStringLiteral("2E"), {}, "cmdQuery", {kAny, kAny, 300, 300}));
    return rows;
}

const bool added = Rects::Add(all());

} // namespace
