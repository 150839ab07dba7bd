// PLACEHOLDER until the department and employee pages land: empty pages that
// cannot be saved. Delete this file when DepartmentPage/EmployeePage arrive.
#include "EditorPage.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace {

class StandInPage : public EditorPage {
public:
    explicit StandInPage(QWidget* parent) : EditorPage(parent)
    {
        auto* layout = new QVBoxLayout(this);
        m_frame = new QGroupBox(this);
        layout->addWidget(m_frame);
    }
    void prepare(const EditorMembers&, int) override {}
    bool DataValid(const EditorMembers&) override { return true; }
    std::function<void()> store(const EditorMembers&) override
    {
        throw std::runtime_error("this page is not built yet");
    }
    QWidget* firstField() const override { return m_frame; }
    void setFrameCaption(const QString& caption) override { m_frame->setTitle(caption); }
    bool canSave() const override { return false; }

private:
    QGroupBox* m_frame;
};

} // namespace

EditorPage* MakeDepartmentPage(QWidget* parent) { return new StandInPage(parent); }
EditorPage* MakeEmployeePage(QWidget* parent) { return new StandInPage(parent); }
