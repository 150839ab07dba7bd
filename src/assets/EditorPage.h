// One page of the master-data editor frmAssetsUpdata: the editor's frame
// (members, tab control S, 保存/退出, the save's transaction) hands the page
// its members; the page prepares, checks and stores its own kind of record.
#pragma once
#include "mainwindow/MasterDataEditor.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <stdexcept>

class QGridLayout;

// a save that its page ends itself inside the transaction (a duplicate asset
// number found there): the editor rolls back, shows the text with the
// exclamation icon, focuses the field and stays open
class SaveRefused : public std::runtime_error {
public:
    SaveRefused(const QString& text, QWidget* focus = nullptr)
        : std::runtime_error(text.toStdString()), text(text), focus(focus) {}
    QString text;
    QWidget* focus;
};

class EditorPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // sets the page up for the members (add: an empty record; change: the
    // stored record) and its list; throws std::exception (DbError) on failure
    virtual void prepare(const EditorMembers& m, int level) = 0;
    // the input check: shows its message, focuses the field, false stops the
    // save before its transaction
    virtual bool DataValid(const EditorMembers& m) = 0;
    // stores the page inside the caller's open transaction with its log row;
    // throws std::exception on failure (the caller rolls back), SaveRefused
    // when the page ends the save with its own message. Returns the tree
    // change to make once the transaction is committed (a node missing then
    // is skipped).
    virtual std::function<void()> store(const EditorMembers& m) = 0;
    // the field that takes the focus after prepare
    virtual QWidget* firstField() const = 0;
    // the caption of the page's frame Frame1: "增加状态" or "修改状态"
    virtual void setFrameCaption(const QString& caption) = 0;
    // false while the prepared record may not be saved from the page (a
    // departed employee): the frame hides 保存 after prepare
    virtual bool canSave() const { return true; }
};

// The pages' layout in the editor's tab control. The page's frame is the tab
// control less 510 twips wide and 960 high, centred on the page, but never
// smaller than its fields need; a page made alone fills itself with it.
void PlaceFrame(QWidget* page, QWidget* frame);
// a list across the frame's grid in the row given: the frame less 480 twips
// wide and lessHeightTwips high, from the row's top, centred across the frame
void AddFrameList(QGridLayout* grid, QWidget* list, int row, int columns, int lessHeightTwips);

// the department and employee pages (personnel side of the editor)
EditorPage* MakeDepartmentPage(QWidget* parent);
EditorPage* MakeEmployeePage(QWidget* parent);
