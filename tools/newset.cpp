// larkspan-newset: makes a new account set.
//   larkspan-newset PATH.db [--company NAME]
//   larkspan-newset --pg-server HOST[:PORT] --pg-user USER --pg-database NAME [--company NAME]
// The PostgreSQL password is read from the environment variable LARKSPAN_PG_PASSWORD.
#include "common/AccountSet.h"
#include "common/mdlDbConn.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

// Returns the exit code so that main can leave with one statement: 2 for a wrong command line, as
// against 1 when making the set fails.
static int usage()
{
    std::fprintf(stderr,
                 "usage: larkspan-newset PATH.db [--company NAME]\n"
                 "       larkspan-newset --pg-server HOST[:PORT] --pg-user USER --pg-database NAME [--company NAME]\n"
                 "       (the PostgreSQL password comes from LARKSPAN_PG_PASSWORD)\n");
    return 2;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString company, path, server, user, database;
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args[i];
        // Moves i on to the value, so the loop does not read it again as an argument. It returns
        // false at the end of the list. The next argument is taken whatever it looks like: after
        // --company, even --pg-user becomes the name.
        auto value = [&](QString& into) {
            if (i + 1 >= args.size())
                return false;
            into = args[++i];
            return true;
        };
        bool ok = true;
        if (a == QLatin1String("--company"))
            ok = value(company);
        else if (a == QLatin1String("--pg-server"))
            ok = value(server);
        else if (a == QLatin1String("--pg-user"))
            ok = value(user);
        else if (a == QLatin1String("--pg-database"))
            ok = value(database);
        else if (a.startsWith(QLatin1String("--")) || !path.isEmpty())
            return usage();
        else
            path = a;
        if (!ok)
            return usage();
    }
    try {
        // A server or a database name alone selects PostgreSQL; then both are required and a file
        // path is refused. --pg-user does not select it, so with a path a SQLite file is still
        // made.
        if (!server.isEmpty() || !database.isEmpty()) {
            if (!path.isEmpty() || server.isEmpty() || database.isEmpty())
                return usage();
            // Taken from the environment because command line arguments can show up in process
            // lists and shell histories. An unset variable gives an empty password.
            AccountSet::createPostgresDatabase(server, user, qEnvironmentVariable("LARKSPAN_PG_PASSWORD"), database,
                                               company);
            std::printf("%s\n", qPrintable(QStringLiteral("已建立套帐: ") + database));
        } else {
            if (path.isEmpty())
                return usage();
            AccountSet::createSQLiteFile(path, company);
            std::printf("%s\n", qPrintable(QStringLiteral("已建立套帐: ") + path));
        }
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text));
        return 1;
    }
    return 0;
}
