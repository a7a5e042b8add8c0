// veyl-admin: create tenants and accounts, set passwords, disable accounts on
// the embedded store. Passwords are typed (without echo) or generated and
// shown once; none is built in.

#include "account_setup.h"
#include "deployment.h"
#include "docdb/database.h"
#include "errors/errors.h"
#include "identity/auth_error.h"
#include "identity/identity_store.h"
#include "identity/passwords.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

using namespace veyl;

namespace {

QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

// Reads a line from the terminal without echo.
QString readHidden(const QString& prompt)
{
    err() << prompt << Qt::flush;
    termios old{};
    const bool tty = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &old) == 0;
    if (tty) {
        termios silent = old;
        silent.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &silent);
    }
    QTextStream in(stdin);
    const QString line = in.readLine();
    if (tty) {
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
        err() << "\n" << Qt::flush;
    }
    return line;
}

std::optional<QString> askPassword()
{
    const QString first = readHidden(QStringLiteral("Kennwort: "));
    const QString second = readHidden(QStringLiteral("Kennwort wiederholen: "));
    if (first != second)
        throw StateError(QStringLiteral("Die Kennwörter stimmen nicht überein."));
    return first;
}

identity::Account requireAccount(identity::IdentityStore& accounts, const QString& email)
{
    const auto account = accounts.findByEmail(email);
    if (!account)
        throw StateError(QStringLiteral("Kein Konto zu %1.").arg(email));
    return *account;
}

int usage(const QCommandLineParser& parser)
{
    err() << parser.helpText()
          << "\nBefehle:\n"
             "  create-tenant <id> <name>\n"
             "  create-account <email> --tenant <id> [--roles a,b] [--name <name>] [--ask-password]\n"
             "  set-password <email> [--ask-password]\n"
             "  disable <email>\n"
             "  enable <email>\n"
             "  list-accounts\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Morvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Kastelor"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Verwaltung der Konten und Mandanten des eingebetteten Speichers."));
    parser.addHelpOption();
    const QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Datenordner (sonst aus der Einstellung)."), QStringLiteral("ordner"));
    const QCommandLineOption tenantOption(QStringLiteral("tenant"), QStringLiteral("Mandant des Kontos."), QStringLiteral("id"));
    const QCommandLineOption rolesOption(QStringLiteral("roles"), QStringLiteral("Rollen, durch Komma getrennt."), QStringLiteral("rollen"), QStringLiteral("user"));
    const QCommandLineOption nameOption(QStringLiteral("name"), QStringLiteral("Anzeigename."), QStringLiteral("name"));
    const QCommandLineOption askOption(QStringLiteral("ask-password"), QStringLiteral("Kennwort eintippen statt erzeugen."));
    parser.addOptions({dataOption, tenantOption, rolesOption, nameOption, askOption});
    parser.addPositionalArgument(QStringLiteral("befehl"), QStringLiteral("Was zu tun ist."));
    parser.process(app);
    const QStringList args = parser.positionalArguments();
    if (args.isEmpty())
        return usage(parser);

    try {
        const VeylDeployment deployment = parser.isSet(dataOption) ? VeylDeployment::forFolder(parser.value(dataOption))
                                                                  : VeylDeployment::load();
        deployment.ensureFolder();
        auto db = docdb::Database::open(deployment.databaseFile());
        auto accounts = identity::IdentityStore::open(deployment.databaseFile());
        const QString command = args.at(0);

        if (command == u"create-tenant" && args.size() == 3) {
            setup::createTenant(*db, args.at(1), args.at(2));
            out() << "Mandant " << args.at(1) << " angelegt.\n";
        } else if (command == u"create-account" && args.size() == 2) {
            if (!parser.isSet(tenantOption))
                throw StateError(QStringLiteral("--tenant fehlt."));
            const std::optional<QString> password = parser.isSet(askOption) ? askPassword() : std::nullopt;
            const auto created = setup::createAccount(*db, *accounts, args.at(1), parser.value(tenantOption),
                                                      parser.value(rolesOption).split(u',', Qt::SkipEmptyParts),
                                                      parser.value(nameOption), password);
            out() << "Konto " << created.email << " angelegt (" << created.uid << ").\n";
            if (created.generatedPassword)
                out() << "Kennwort (wird nur jetzt angezeigt): " << *created.generatedPassword << "\n";
        } else if (command == u"set-password" && args.size() == 2) {
            const auto account = requireAccount(*accounts, args.at(1));
            const bool ask = parser.isSet(askOption);
            const QString password = ask ? *askPassword() : identity::generatePassword();
            accounts->setPassword(account.uid, password);
            out() << "Kennwort von " << account.email << " gesetzt.\n";
            if (!ask)
                out() << "Kennwort (wird nur jetzt angezeigt): " << password << "\n";
        } else if ((command == u"disable" || command == u"enable") && args.size() == 2) {
            const auto account = requireAccount(*accounts, args.at(1));
            accounts->setDisabled(account.uid, command == u"disable");
            out() << "Konto " << account.email << (command == u"disable" ? " gesperrt.\n" : " entsperrt.\n");
        } else if (command == u"list-accounts" && args.size() == 1) {
            for (const auto& a : accounts->accounts())
                out() << a.email << "\t" << a.uid << (a.disabled ? "\tgesperrt" : "") << "\n";
        } else {
            return usage(parser);
        }
    } catch (const VeylError& e) {
        err() << e.message() << "\n";
        return 1;
    } catch (const identity::AuthError& e) {
        err() << e.message() << " (" << e.code() << ")\n";
        return 1;
    } catch (const docdb::DocDbError& e) {
        err() << "Datenbank: " << e.message() << "\n";
        return 1;
    }
    out() << Qt::flush;
    return 0;
}
