// A main window over a fresh account set, driven as a clerk drives the
// master-data editor: a command of the tree's pop-up menu on a node, the
// editor it opened, 保存, and what the account set and the log hold after.
#pragma once
#include "MainWindowRun.h"
#include "Rows.h"

#include "assets/AssetPage.h"
#include "assets/ClassPages.h"
#include "assets/frmAssetsUpdata.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "mainwindow/NavTree.h"
#include "mainwindow/frmMain.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QCoreApplication>
#include <QPushButton>
#include <QSqlRecord>
#include <QTest>
#include <functional>

struct EditorRun {
    Fixture::MainWindowRun run;
    frmMain* m = nullptr;

    // the rows are written before the main window builds its tree
    explicit EditorRun(const std::function<void()>& rows = {})
    {
        if (rows)
            rows();
        Fixture::loginWithAllRights();
        m = &run.open();
    }

    Fixture::RecordingUi& ui() { return run.ui; }

    NavNode* node(const QString& key) const { return m->T->GetNodeIndex(key); }

    // a pop-up menu item on the node of that key (the messages cleared first)
    void command(const QString& item, const QString& key)
    {
        NavNode* n = node(key);
        QVERIFY2(n, qPrintable(key));
        m->T->setCurrentItem(n);
        run.ui.clear();
        m->menuItem(item)->trigger();
    }
    // a left click on the node
    void click(const QString& key)
    {
        NavNode* n = node(key);
        QVERIFY2(n, qPrintable(key));
        m->T->setCurrentItem(n);
        run.ui.clear();
        m->T_NodeClick(n);
    }

    frmAssetsUpdata* editor() const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return qobject_cast<frmAssetsUpdata*>(m->LoadedWindow(QStringLiteral("frmAssetsUpdata")));
    }
    AssetPage* assetPage() const { return editor() ? editor()->assetPage : nullptr; }

    void save()
    {
        run.ui.clear();
        editor()->cmdOk->click();
    }

    // the newest log row: module, memo, type
    QStringList lastLog() const
    {
        const auto r = Db::rows(QStringLiteral("Select ModuleName, Memo, Type From Log Order By ID Desc"));
        if (r.empty())
            return {};
        return {Db::text(r.front(), QStringLiteral("ModuleName")), Db::text(r.front(), QStringLiteral("Memo")),
                Db::text(r.front(), QStringLiteral("Type"))};
    }
    qint64 logCount() const { return Db::scalar(QStringLiteral("Select Count(*) From Log")).toLongLong(); }
};

inline qint64 countOf(const QString& sql, const QVariantList& params = {})
{
    return Db::scalar(sql, params).toLongLong();
}

inline QString valueOf(const QString& sql, const QVariantList& params = {})
{
    return NullToEmpty(Db::scalar(sql, params)).toString();
}
