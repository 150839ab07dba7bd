// The controls of one field of a register's edit window, made from the
// field's kind: its box, named as the field's control, and what stands beside
// it (the time picker, the employee picker, the calendar button, the
// attachment's buttons, a register's own button). Each owns its field's text:
// how it shows a stored or typed text, what it gives back, what it holds when
// the window loads, and a signal when it changes. EditFieldForm holds the
// fields of a description on a page.
#pragma once
#include "common/Register.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class GridModel;

// the boxes of an edit window of a designed size, in twips: a box of a
// column, alone or with a small button beside it, a line across both
// columns, alone or with its button, and the remark's height
inline constexpr int kDesignedBoxWidth = 3000;
inline constexpr int kDesignedBesideWidth = 2700;
inline constexpr int kDesignedWideWidth = 7935;
inline constexpr int kDesignedWideBesideWidth = 7620;
inline constexpr int kDesignedMemoHeight = 2550;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QTableView;
class QWidget;

class EditFieldControl : public QObject {
    Q_OBJECT
public:
    // the controls of the description's field of this index, on the page
    static EditFieldControl* make(const Register::Description& d, int index, QWidget* page);

    const Register::EditField& field() const { return m_field; }
    // the field's own control: focus, required refusals and its object name
    QWidget* box() const { return m_box; }
    // what the layout places: the box, or the line that holds it with the
    // controls beside it
    QWidget* row() const { return m_row ? m_row : m_box; }

    // the text as the field holds it ("" for no date); a text that a date or
    // a time cannot read leaves it as it is
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
    // when the window loads: a date or time picker of a new record at the
    // present time, a list filled, a new record's first text, a calendar at
    // today
    virtual void load(bool adding);
    // a date or time picker at the present time (the presets of a window
    // whose record did not load); other fields keep their text
    virtual void preset() {}
    // the box at its width in a window of a designed size
    void setDesignedWidth();

signals:
    // the text changed, typed, chosen or set
    void changed();

protected:
    EditFieldControl(const Register::Description& d, int index, QWidget* box);
    // the line beside the box, made the first time it is asked for
    QHBoxLayout* line();

    const Register::Description& m_d;
    const Register::EditField& m_field;
    QWidget* m_box;

private:
    QWidget* m_row = nullptr;
};

// fills a combo with the values of a source and the fixed items after them:
// with fixed items, the first chosen (a drop-down list) or none (the text
// emptied)
void FillValues(QComboBox* box, const Register::Description& d, Register::Values source, const QString& column,
                const QStringList& items, bool firstChosen);

// the fields of a description on a page: the controls of each made by its
// kind, laid out with their captions, and their texts in the description's
// order; a box that shows or proposes a product follows its factors
class EditFieldForm : public QObject {
    Q_OBJECT
public:
    EditFieldForm(const Register::Description& d, QWidget* page);

    // the fields in the description's layout, two a row from the grid's
    // first row, a wide one across both: caption, box (with the controls
    // beside it) and the red "*" of a field marked required, whose caption
    // is blue; returns the row after them. The boxes share the width, or,
    // in a window of a designed size, have theirs; columns 6 and later are
    // the window's own.
    enum class BoxWidths { Shared, Designed };
    int layOut(QGridLayout* grid);
    int layOut(QGridLayout* grid, BoxWidths widths);
    // when the window loads: each field's load (EditFieldControl::load),
    // then the products
    void load(bool adding);
    // the date and time pickers at the present time, before a stored record
    // is read into the fields
    void preset();

    // the index of the field of this name (FieldIndex); a name the
    // description lacks asserts
    int field(const QString& name) const;
    QStringList values() const;
    QString text(int field) const;
    void setText(int field, const QString& text);
    // the field's own control; nullptr for no such field
    QWidget* control(int field) const;

    // a form of the records of a grid (its columns the description's grid
    // columns): the fields show the grid's current record however it becomes
    // current (a click, the arrow keys, a refill), and again at a click on it,
    // each the cell of its column
    void follow(QTableView* grid, const GridModel* records);
    // the fields from the grid's current record again; a row without a
    // record leaves them as they are
    void showCurrent();

private:
    void followProduct(int field);

    const Register::Description& m_d;
    QWidget* m_page;
    QList<EditFieldControl*> m_fields;
    const QTableView* m_grid = nullptr;
    const GridModel* m_records = nullptr;
};
