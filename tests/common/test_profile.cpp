// config.ini read and written with the profile-file rules.
#include "TestSupport.h"

#include "common/ProfileFile.h"
#include "tests/common/Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

// Checks Profile::read and Profile::write by putting known bytes on disk, calling them, and
// comparing the value returned or the whole file left behind. The reading rows and the plain write
// test rebuild one config.ini in the shared temporary folder through file(), so no test depends on
// what an earlier one left. The test of the read-only folder makes a folder of its own, because it
// changes that folder's permissions and must put them back before cleanup.
class TestProfile : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString file(const QByteArray& content)
    {
        const QString p = dir.filePath(QStringLiteral("config.ini"));
        QFile f(p);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(content);
        // f closes as it goes out of scope, so the content is flushed before the caller opens the
        // path.
        return p;
    }
    static QByteArray contents(const QString& p)
    {
        QFile f(p);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private slots:
    void reading_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "DataBase" << "Type" << "19790407";
        QTest::newRow("case of names") << "database" << "TYPE" << "19790407";
        QTest::newRow("blanks around") << "Man" << "Card" << "卡号 值";
        QTest::newRow("BakTel read as Baktel") << "Man" << "Baktel" << "x";
        // A missing key or section reads as empty text; QCOMPARE treats a null and an empty
        // QString as equal, so either passes.
        QTest::newRow("missing key") << "DataBase" << "Width" << "";
        QTest::newRow("missing section") << "Nope" << "Type" << "";
        QTest::newRow("other section's key") << "Sql" << "Type" << "";
        QTest::newRow("long value whole") << "Access" << "aDatabase" << QString(200, QLatin1Char('a'));
        // Only the first = separates key from value: sLoginPassword=a=b gives a=b.
        QTest::newRow("equals in value") << "Sql" << "sLoginPassword" << "a=b";
        // only the blank (U+0020) is stripped: other white space at either end
        // is part of the value (a scrambled login can end in U+0085)
        QTest::newRow("full-width blank kept") << "Edge" << "Full" << QStringLiteral("\u3000值\u3000");
        QTest::newRow("next line kept") << "Edge" << "Nel" << QStringLiteral("\u0085a\u0085");
        QTest::newRow("no-break space kept") << "Edge" << "Nbsp" << QStringLiteral("a\u00A0");
    }
    void reading()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // The Edge section goes through toUtf8 so that U+0085 and the others reach the disk as
        // UTF-8. Full has a plain blank outside each U+3000, and only those outer blanks may go.
        const QString p = file("; comment\r\n[DataBase]\r\nType=19790407\r\n[ Man ]\r\n  card  =  卡号 值  \r\nBakTel=x\r\n"
                               "[Access]\r\naDatabase=" + QByteArray(200, 'a') + "\r\n[Sql]\r\nsLoginPassword=a=b\r\n" +
                               QStringLiteral("[Edge]\r\nFull= \u3000值\u3000 \r\nNel=\u0085a\u0085\r\nNbsp=a\u00A0\r\n").toUtf8());
        QCOMPARE(Profile::read(p, section, key), expected);
    }

    void writingKeepsEverythingElse()
    {
        const QString p = file("; keep me\n[DataBase]\nType=19790407\nuser=old\n\n[Access]\naDatabase=/x.db\n");
        QVERIFY(Profile::write(p, QStringLiteral("DataBase"), QStringLiteral("User"), QStringLiteral("管理员")));
        QVERIFY(Profile::write(p, QStringLiteral("DataBase"), QStringLiteral("Width"), QStringLiteral("4555")));
        QVERIFY(Profile::write(p, QStringLiteral("Man"), QStringLiteral("Job"), QStringLiteral("无")));
        // user=old is replaced where it stands and takes the caller's spelling, Width joins the
        // end of its section ahead of the blank line, and the absent Man section is appended after
        // a new blank line.
        QCOMPARE(QString::fromUtf8(contents(p)),
                 QStringLiteral("; keep me\n[DataBase]\nType=19790407\nUser=管理员\nWidth=4555\n\n[Access]\n"
                                "aDatabase=/x.db\n\n[Man]\nJob=无\n"));
        QCOMPARE(QFile::permissions(p) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
    }

    // an installed program's folder that the user may not write: config.ini
    // itself is the user's and writable, so it is rewritten in place
    void writingInAFolderTheUserMayNotWrite()
    {
        QTemporaryDir folder;
        const QString p = folder.filePath(QStringLiteral("config.ini"));
        {
            QFile f(p);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The old name takes 22 bytes and the new one 9, so an in-place rewrite that did not
            // shorten the file would leave a tail and fail the comparison below.
            f.write("; keep me\n[DataBase]\nType=19790407\nUser=a rather long old name\n");
        }
        QVERIFY(QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner));
        Unprivileged::own(p);
        Unprivileged::own(folder.path());
        // Declared after folder, so it runs before the temporary folder is deleted, which needs
        // write permission; it also runs when a check or the skip returns early.
        const auto restore = qScopeGuard([&] { QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
        QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
        {
            Unprivileged::Scope user;
            if (!user.active())
                QSKIP("root could not give up its file permissions");
            QFile probe(folder.filePath(QStringLiteral("probe")));
            // Without this refusal, a write that creates a second file could succeed too and the
            // test would prove nothing.
            QVERIFY2(!probe.open(QIODevice::WriteOnly), "the folder should refuse new files");
            QVERIFY(Profile::write(p, QStringLiteral("DataBase"), QStringLiteral("User"), QStringLiteral("管理员")));
            QCOMPARE(Profile::read(p, QStringLiteral("DataBase"), QStringLiteral("User")), QStringLiteral("管理员"));
        }
        QCOMPARE(QString::fromUtf8(contents(p)), QStringLiteral("; keep me\n[DataBase]\nType=19790407\nUser=管理员\n"));
        // ReadUser and WriteUser describe the current user's access, so they are masked out to
        // compare the owner, group and other bits alone.
        QCOMPARE(QFile::permissions(p) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        // Hidden entries are listed so that a leftover dot file would show.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("config.ini")});
    }
};

QTEST_MAIN(TestProfile)
#include "test_profile.moc"
