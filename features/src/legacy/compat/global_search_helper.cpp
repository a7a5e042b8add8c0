#include "global_search_helper.h"

#include "auth_provider.h"
#include "generic_search_dialog.h"
#include "legacy_di.h"
#include "search_history_service.h"
#include "veyl_file_opener.h"
#include "desktop_components.h"

#include "collection/veyl_collection.h"
#include "directory/email_address.h"

#include "components/veyl_field_hint.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include "async/veyl_detach.h"
#include "errors/failure_text.h"

#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QApplication>
#include <QClipboard>
#include <QCoroSignal>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace veyl::compat {

namespace {

using legacy::taxi_hotel::HotelCreator;

const QColor kGreen(0x2E, 0x7D, 0x32);
const QColor kOrange(0xEF, 0x6C, 0x00);
const QColor kRed(0xC6, 0x28, 0x28);
const QColor kBlueGrey(0x60, 0x7D, 0x8B);

const QString kNoResults = QStringLiteral("Keine Ergebnisse gefunden");
const QString kEmptyHistory = QStringLiteral("Kein Suchverlauf vorhanden");

QString norm(const QString& text)
{
    return genericSearchNormalize(text);
}

void say(const QPointer<QWidget>& context, const QString& text, std::chrono::milliseconds duration,
         std::optional<QColor> color = std::nullopt)
{
    if (!context)
        return;
    if (VeylSnackBarHost* host = VeylSnackBarHost::of(context))
        host->show(VeylSnackBarMessage{text, {}, {}, duration, color});
}

QString failureText(std::exception_ptr failure)
{
    return QStringLiteral("Fehler: ") + veylFailureText(failure);
}

bool signedIn()
{
    const AuthProvider* auth = LegacyDi::find<AuthProvider>();
    return auth && auth->appUser().has_value();
}

// Runs a coroutine lambda whose captures must live as long as it runs: the
// lambda is kept in this frame (a temporary lambda would be gone after its
// first suspension).
template <typename Body>
QCoro::Task<void> keepAlive(Body body)
{
    co_await body();
}

// Shows a details dialog and gives its result once it closes.
template <typename Dialog>
QCoro::Task<std::remove_cvref_t<decltype(std::declval<Dialog>().record())>> askDetails(Dialog* dialog)
{
    QPointer<Dialog> guard = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->open();
    co_await qCoro(static_cast<QDialog*>(dialog), &QDialog::finished);
    std::remove_cvref_t<decltype(dialog->record())> result;
    if (guard) {
        result = guard->record();
        guard->deleteLater();
    }
    co_return result;
}

QWidget* twoLines(QWidget* parent, const QString& icon, const QColor& iconColor, QWidget* first, const QString& second,
                  bool secondSmall = true)
{
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    line->addWidget(new AdaptiveIcon(icon, iconColor, 22, row), 0, Qt::AlignVCenter);
    auto* column = new QVBoxLayout;
    column->setSpacing(1);
    first->setParent(row);
    column->addWidget(first);
    if (!second.isNull()) {
        auto* below = VeylStyle::label(second, secondSmall ? "bodySmall" : "bodyMedium", row);
        below->setObjectName(QStringLiteral("rowSubtitle"));
        VeylStyle::setTone(below, "muted");
        column->addWidget(below);
    }
    line->addLayout(column, 1);
    return row;
}

QLabel* boldLabel(const QString& text)
{
    auto* label = VeylStyle::label(text, "bodyLarge");
    label->setObjectName(QStringLiteral("rowTitle"));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

bool openLink(const QString& link)
{
    VeylUrlOpener* opener = LegacyDi::find<VeylUrlOpener>();
    return opener && opener->openUrl(QUrl(link));
}

GenericSearchConfig<EvuContact> evuConfig(QList<EvuContact> clients, SearchHistoryService* history)
{
    GenericSearchConfig<EvuContact> c;
    c.title = QStringLiteral("Auftraggeber auswählen");
    c.hintText = QStringLiteral("Name, E-Mail oder Kürzel...");
    c.items = std::move(clients);
    c.historyKey = QString::fromLatin1(GlobalSearchHelper::kEvuHistory);
    c.searchHistoryService = history;
    c.filter = &GlobalSearchHelper::evuMatches;
    c.itemLabel = [](const EvuContact& e) { return e.name(); };
    c.itemBuilder = [](QWidget* parent, const EvuContact& e) {
        auto* head = new QWidget;
        auto* line = new QHBoxLayout(head);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(6);
        auto* name = VeylStyle::label(e.name(), "bodyLarge", head);
        name->setObjectName(QStringLiteral("rowTitle"));
        line->addWidget(name);
        line->addWidget(GlobalSearchHelper::sourceBadge(e.source(), head));
        line->addStretch(1);
        return twoLines(parent, QStringLiteral("work"), kBlueGrey, head,
                        e.phones().isEmpty() ? QString() : e.phones().first().number);
    };
    c.noResultsText = kNoResults;
    c.emptyHistoryText = kEmptyHistory;
    return c;
}

} // namespace

namespace GlobalSearchHelper {

QList<DriverCandidate> driverCandidates(const QList<EvuContact>& clients, const QList<staff::Colleague>& colleagues,
                                        const QStringList& history)
{
    QList<DriverCandidate> candidates;
    QSet<QString> seen;
    for (const staff::Colleague& colleague : colleagues) {
        const QString name = colleague.displayName.trimmed();
        if (name.isEmpty() || seen.contains(name.toLower()))
            continue;
        seen.insert(name.toLower());
        candidates.append({name, QStringLiteral("eigener Betrieb"),
                           colleague.deployable ? QStringLiteral("Triebfahrzeugführer")
                                                : QStringLiteral("Triebfahrzeugführer – nicht einsetzbar"),
                           std::nullopt, std::nullopt, false});
    }
    for (const EvuContact& client : clients) {
        for (const directory::ContactPerson& person : client.contactPersons()) {
            candidates.append({person.name(), client.name(), person.position(), person.phoneNumber(), person.email(),
                               false});
            seen.insert(person.name().trimmed().toLower());
        }
    }
    for (const QString& entry : history) {
        const QString key = entry.trimmed().toLower();
        if (key.isEmpty() || seen.contains(key))
            continue;
        candidates.append({entry, QStringLiteral("Verlauf"), QStringLiteral("Manuell"), std::nullopt, std::nullopt, true});
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const DriverCandidate& a, const DriverCandidate& b) {
        return a.name.toLower() < b.name.toLower();
    });
    return candidates;
}

QString driverResult(const QString& chosenName)
{
    const QString name = chosenName.trimmed();
    const qsizetype space = name.lastIndexOf(QLatin1Char(' '));
    return space >= 0 ? name.mid(space + 1) : name;
}

bool driverMatches(const DriverCandidate& c, const QString& q)
{
    return norm(c.name).contains(q) || norm(c.company).contains(q) || norm(c.position).contains(q);
}

bool evuMatches(const EvuContact& client, const QString& q)
{
    if (norm(client.name()).contains(q) || (!client.vkm().isEmpty() && norm(client.vkm()).contains(q)))
        return true;
    return std::any_of(client.emails().begin(), client.emails().end(),
                       [&q](const QString& mail) { return norm(mail).contains(q); });
}

bool hotelMatches(const HotelData& hotel, const QString& q)
{
    return norm(hotel.name).contains(q) || (hotel.location && norm(*hotel.location).contains(q));
}

bool contactMatches(const ContactPersonItem& person, const QString& q)
{
    return norm(person.name).contains(q) || person.phone.contains(q);
}

QLabel* sourceBadge(const QString& source, QWidget* parent)
{
    QString text = source;
    QColor color(0x9E, 0x9E, 0x9E);
    QColor dark(0x42, 0x42, 0x42);
    if (source == QLatin1String("Lokal")) {
        color = QColor(0xFF, 0x98, 0x00);
        dark = QColor(0xE6, 0x51, 0x00);
    } else if (source == QLatin1String("Cloud") || source == QLatin1String("Cloud (EVU)")) {
        text = QStringLiteral("Cloud");
        color = QColor(0x21, 0x96, 0xF3);
        dark = QColor(0x0D, 0x47, 0xA1);
    } else if (source == QLatin1String("Global")) {
        color = QColor(0x3F, 0x51, 0xB5);
        dark = QColor(0x1A, 0x23, 0x7E);
    } else if (source == QLatin1String("Firma")) {
        color = QColor(0x00, 0x96, 0x88);
        dark = QColor(0x00, 0x4D, 0x40);
    }
    auto* badge = new QLabel(text, parent);
    badge->setObjectName(QStringLiteral("sourceBadge"));
    QColor fill = color;
    fill.setAlphaF(0.10f);
    QColor border = color;
    border.setAlphaF(0.50f);
    badge->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; border-radius: 4px;"
                                        " padding: 0px 4px; font-size: 9pt; font-weight: bold; }")
                             .arg(dark.name(QColor::HexRgb), fill.name(QColor::HexArgb), border.name(QColor::HexArgb)));
    return badge;
}

QCoro::Task<std::optional<QString>> searchZugfuehrer(QWidget* context, QList<EvuContact> clients,
                                                      SearchHistoryService* history,
                                                      QList<staff::Colleague> colleagues)
{
    SearchHistoryService* service = history ? history : &SearchHistoryService::instance();
    const QString key = QString::fromLatin1(kDriverHistory);
    const QList<DriverCandidate> known = driverCandidates(clients, colleagues, {});
    const bool noneKnown = known.isEmpty();
    GenericSearchConfig<DriverCandidate> c;
    c.title = QStringLiteral("Mitarbeiter suchen");
    c.hintText = QStringLiteral("Name, EVU oder Position...");
    c.items = driverCandidates(clients, colleagues, service->getHistory(key));
    c.historyKey = key;
    c.searchHistoryService = service;
    c.filter = &driverMatches;
    c.itemLabel = [](const DriverCandidate& d) { return d.name; };
    c.itemBuilder = [](QWidget* parent, const DriverCandidate& d) {
        return twoLines(parent, d.fromHistory ? QStringLiteral("history") : QStringLiteral("person"),
                        d.fromHistory ? QColor(Qt::gray) : kBlueGrey, boldLabel(d.name),
                        d.position + QStringLiteral(" @ ") + d.company);
    };
    c.historyRowActions = [](QWidget* parent, const DriverCandidate& d) {
        QList<QWidget*> actions;
        const QString phone = d.phone.value_or(QString()).trimmed();
        const QString mail = d.email.value_or(QString()).trimmed();
        if (!phone.isEmpty()) {
            auto* call = new VeylIconButton(QStringLiteral("phone"), QStringLiteral("Anrufen"), parent);
            call->setObjectName(QStringLiteral("driverCall"));
            call->setColorPicker([](const VeylColors& colors) { return colors.success.base; });
            QObject::connect(call, &QAbstractButton::clicked, call, [phone] { openLink(QStringLiteral("tel:") + phone); });
            actions.append(call);
        }
        if (!mail.isEmpty()) {
            auto* write = new VeylIconButton(QStringLiteral("email"), QStringLiteral("E-Mail schreiben"), parent);
            write->setObjectName(QStringLiteral("driverMail"));
            write->setColorPicker([](const VeylColors& colors) { return colors.info.base; });
            QObject::connect(write, &QAbstractButton::clicked, write,
                             [mail] { openLink(QStringLiteral("mailto:") + mail); });
            actions.append(write);
        }
        return actions;
    };
    if (noneKnown)
        c.headerBuilder = [](QWidget* parent, const QString&) { return new ZugfuehrerHinweis(parent); };
    c.noResultsText = kNoResults;
    c.emptyHistoryText = kEmptyHistory;
    auto* dialog = new GenericSearchDialog<DriverCandidate>(std::move(c));
    QPointer<QWidget> page = context;
    QPointer<GenericSearchDialog<DriverCandidate>> guard = dialog;
    dialog->setOnAddNew([service, key, page, guard](const QString& text) {
        detach(service->addToHistory(key, text), nullptr, QStringLiteral("Suchverlauf"));
        if (!page || !guard)
            return;
        guard->finishWith({text, QStringLiteral("Manuell"), QStringLiteral("Neu"), std::nullopt, std::nullopt, true});
        say(page, QStringLiteral("Name manuell übernommen."), std::chrono::milliseconds(800));
    });
    const std::optional<DriverCandidate> chosen = co_await showGenericSearchDialog<DriverCandidate>(context, dialog);
    if (!chosen)
        co_return std::nullopt;
    co_return driverResult(chosen->name);
}

QCoro::Task<std::optional<EvuContact>> searchEvu(QWidget* context, EvuContactSaver& saver, QList<EvuContact> clients,
                                                 SearchHistoryService* history, std::function<void()> onChanged)
{
    SearchHistoryService* service = history ? history : &SearchHistoryService::instance();
    auto* dialog = new GenericSearchDialog<EvuContact>(evuConfig(std::move(clients), service));
    QPointer<QWidget> page = context;
    QPointer<GenericSearchDialog<EvuContact>> guard = dialog;
    EvuContactSaver* target = &saver;
    dialog->setOnAddNew([=](const QString& text) {
        if (!signedIn())
            return;
        detach(keepAlive(
            [=]() -> QCoro::Task<void> {
                std::exception_ptr failure;
                try {
                    const std::optional<EvuContact> client = co_await askDetails(new EvuDetailsDialog(text, guard));
                    if (!client)
                        co_return;
                    const bool inDirectory = co_await target->speichereEvuKontakt(*client);
                    if (onChanged)
                        onChanged();
                    detach(service->addToHistory(QString::fromLatin1(kEvuHistory), client->name()), nullptr,
                           QStringLiteral("Suchverlauf"));
                    if (!page)
                        co_return;
                    if (guard)
                        guard->finishWith(*client);
                    if (inDirectory)
                        say(page, QStringLiteral("Neuer Auftraggeber gespeichert."), std::chrono::seconds(4), kGreen);
                    else
                        say(page,
                            QStringLiteral("Nur für diese Liste übernommen - das EVU-Verzeichnis pflegt die Disposition."),
                            std::chrono::seconds(4), kOrange);
                } catch (...) {
                    failure = std::current_exception();
                }
                if (failure)
                    say(page, failureText(failure), std::chrono::seconds(4));
            }),
            nullptr, QStringLiteral("Auftraggeber anlegen"));
    });
    co_return co_await showGenericSearchDialog<EvuContact>(context, dialog);
}

QCoro::Task<std::optional<EvuContact>> searchEvu(QWidget* context, bool mayMaintain, QList<EvuContact> clients,
                                                 EvuDirectoryWriter& directory, SearchHistoryService* history,
                                                 std::function<void()> onChanged)
{
    SearchHistoryService* service = history ? history : &SearchHistoryService::instance();
    auto* dialog = new GenericSearchDialog<EvuContact>(evuConfig(std::move(clients), service));
    QPointer<QWidget> page = context;
    QPointer<GenericSearchDialog<EvuContact>> guard = dialog;
    EvuDirectoryWriter* target = &directory;
    dialog->setOnAddNew([=](const QString& text) {
        detach(keepAlive(
            [=]() -> QCoro::Task<void> {
                std::optional<EvuContact> client = co_await askDetails(new EvuDetailsDialog(text, guard));
                if (!client)
                    co_return;
                std::exception_ptr failure;
                bool denied = false;
                try {
                    if (mayMaintain) {
                        if (!signedIn())
                            co_return;
                        co_await target->saveOrUpdateEvuContact(*client, client->name());
                        if (onChanged)
                            onChanged();
                        detach(service->addToHistory(QString::fromLatin1(kEvuHistory), client->name()), nullptr,
                               QStringLiteral("Suchverlauf"));
                        if (guard && page)
                            guard->finishWith(*client);
                        say(page, QStringLiteral("Neuer Auftraggeber gespeichert."), std::chrono::seconds(4), kGreen);
                    } else {
                        const EvuContact stored = co_await target->speichernLokal(*client);
                        if (onChanged)
                            onChanged();
                        detach(service->addToHistory(QString::fromLatin1(kEvuHistory), stored.name()), nullptr,
                               QStringLiteral("Suchverlauf"));
                        if (guard && page)
                            guard->finishWith(stored);
                        say(page,
                            QStringLiteral("Auftraggeber auf diesem Gerät gespeichert. Für alle im Unternehmen trägt "
                                           "ihn die Verwaltung ein."),
                            std::chrono::seconds(4), kOrange);
                    }
                } catch (const VeylWriteDenied&) {
                    denied = true;
                } catch (...) {
                    failure = std::current_exception();
                }
                if (denied)
                    say(page,
                        QStringLiteral("Keine Berechtigung: Das EVU-Verzeichnis pflegt die Verwaltung Ihres Unternehmens."),
                        std::chrono::seconds(4));
                else if (failure)
                    say(page, failureText(failure), std::chrono::seconds(4));
            }),
            nullptr, QStringLiteral("Auftraggeber anlegen"));
    });
    co_return co_await showGenericSearchDialog<EvuContact>(context, dialog);
}

QCoro::Task<std::optional<HotelData>> searchHotel(QList<HotelData> hotels, QWidget* context,
                                                  SearchHistoryService* history, HotelCreator& hotelService)
{
    SearchHistoryService* service = history ? history : &SearchHistoryService::instance();
    GenericSearchConfig<HotelData> c;
    c.title = QStringLiteral("Hotel auswählen");
    c.hintText = QStringLiteral("Hotelname suchen...");
    c.items = std::move(hotels);
    c.historyKey = QString::fromLatin1(kHotelHistory);
    c.searchHistoryService = service;
    c.filter = &hotelMatches;
    c.itemLabel = [](const HotelData& h) { return h.name; };
    c.itemBuilder = [](QWidget* parent, const HotelData& h) {
        const QString where = h.location && !h.location->isEmpty() ? *h.location : QStringLiteral("Kein Standort");
        return twoLines(parent, QStringLiteral("hotel"), kBlueGrey, boldLabel(h.name), where);
    };
    c.noResultsText = kNoResults;
    c.emptyHistoryText = kEmptyHistory;
    auto* dialog = new GenericSearchDialog<HotelData>(std::move(c));
    QPointer<QWidget> page = context;
    QPointer<GenericSearchDialog<HotelData>> guard = dialog;
    HotelCreator* creator = &hotelService;
    dialog->setOnAddNew([=](const QString& text) {
        if (!signedIn())
            return;
        detach(keepAlive(
            [=]() -> QCoro::Task<void> {
                std::exception_ptr failure;
                try {
                    const std::optional<HotelData> hotel = co_await askDetails(new HotelDetailsDialog(text, guard));
                    if (!hotel)
                        co_return;
                    const HotelData stored =
                        co_await creator->anlegen(std::nullopt, hotel->email, hotel->name, hotel->location,
                                                  hotel->phoneNumber);
                    detach(service->addToHistory(QString::fromLatin1(kHotelHistory), stored.name), nullptr,
                           QStringLiteral("Suchverlauf"));
                    if (!page)
                        co_return;
                    if (guard)
                        guard->finishWith(stored);
                    say(page, QStringLiteral("Neues Hotel gespeichert."), std::chrono::seconds(4), kGreen);
                } catch (...) {
                    failure = std::current_exception();
                }
                if (failure)
                    say(page, failureText(failure), std::chrono::seconds(4), kRed);
            }),
            nullptr, QStringLiteral("Hotel anlegen"));
    });
    co_return co_await showGenericSearchDialog<HotelData>(context, dialog);
}

QCoro::Task<std::optional<ContactPersonItem>> searchContactPerson(QList<ContactPersonItem> persons, QWidget* context,
                                                                  SearchHistoryService* history)
{
    SearchHistoryService* service = history ? history : &SearchHistoryService::instance();
    GenericSearchConfig<ContactPersonItem> c;
    c.title = QStringLiteral("Ansprechpartner auswählen");
    c.hintText = QStringLiteral("Name oder Telefon...");
    c.items = std::move(persons);
    c.historyKey = QString::fromLatin1(kContactHistory);
    c.searchHistoryService = service;
    c.filter = &contactMatches;
    c.itemLabel = [](const ContactPersonItem& p) { return p.name; };
    c.itemBuilder = [](QWidget* parent, const ContactPersonItem& p) {
        const QString icon = p.source == QLatin1String("EVU")       ? QStringLiteral("business")
                             : p.source == QLatin1String("Manuell") ? QStringLiteral("edit_note")
                                                                    : QStringLiteral("person_outline");
        auto* name = VeylStyle::label(p.name, "bodyLarge");
        name->setObjectName(QStringLiteral("rowTitle"));
        return twoLines(parent, icon, kBlueGrey, name, p.phone.isEmpty() ? QStringLiteral("Keine Tel.") : p.phone);
    };
    c.noResultsText = kNoResults;
    c.emptyHistoryText = kEmptyHistory;
    auto* dialog = new GenericSearchDialog<ContactPersonItem>(std::move(c));
    QPointer<QWidget> page = context;
    QPointer<GenericSearchDialog<ContactPersonItem>> guard = dialog;
    dialog->setOnAddNew([=](const QString& text) {
        detach(keepAlive(
            [=]() -> QCoro::Task<void> {
                const std::optional<ContactPersonItem> person =
                    co_await askDetails(new ContactDetailsDialog(text, guard));
                if (!person)
                    co_return;
                detach(service->addToHistory(QString::fromLatin1(kContactHistory), person->name), nullptr,
                       QStringLiteral("Suchverlauf"));
                if (!page)
                    co_return;
                if (guard)
                    guard->finishWith(*person);
                say(page, QStringLiteral("Kontakt übernommen."), std::chrono::seconds(4));
            }),
            nullptr, QStringLiteral("Ansprechpartner anlegen"));
    });
    co_return co_await showGenericSearchDialog<ContactPersonItem>(context, dialog);
}

} // namespace GlobalSearchHelper

// ---- paste field and details dialogs ----------------------------------------

PasteField::PasteField(const QString& label, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(VeylStyle::label(label, "labelMedium", this));
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    m_edit = new QLineEdit(this);
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { border-radius: 4px; }"));
    row->addWidget(m_edit, 1);
    m_paste = new QPushButton(this);
    m_paste->setObjectName(QStringLiteral("pasteButton"));
    m_paste->setToolTip(QStringLiteral("Einfügen"));
    m_paste->setFlat(true);
    m_paste->setIcon(VeylIcons::icon(QStringLiteral("content_paste"), QColor(Qt::gray), 20));
    connect(m_paste, &QPushButton::clicked, this, [this] {
        const QString clip = QGuiApplication::clipboard()->text();
        if (!clip.isEmpty())
            m_edit->setText(clip);
    });
    row->addWidget(m_paste);
    column->addLayout(row);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("fieldError"));
    m_error->setStyleSheet(QStringLiteral("color: #C62828;"));
    m_error->setWordWrap(true);
    m_error->hide();
    column->addWidget(m_error);
}

QString PasteField::text() const
{
    return m_edit->text();
}

void PasteField::setError(const QString& message)
{
    m_error->setText(message);
    m_error->setVisible(!message.isEmpty());
}

namespace {

QPushButton* addButtons(QDialog* dialog, QVBoxLayout* column, const QString& cancelText, const QString& saveText)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* cancel = VeylStyle::textButton(cancelText, dialog);
    cancel->setObjectName(QStringLiteral("detailsCancel"));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    row->addWidget(cancel);
    auto* save = VeylStyle::filledButton(saveText, dialog);
    save->setObjectName(QStringLiteral("detailsSave"));
    row->addWidget(save);
    column->addSpacing(8);
    column->addLayout(row);
    return save;
}

std::optional<QString> trimmedOrNone(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

} // namespace

EvuDetailsDialog::EvuDetailsDialog(const QString& name, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Neuen Auftraggeber anlegen"));
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(12);
    column->addWidget(VeylStyle::label(QStringLiteral("Neuen Auftraggeber anlegen"), "titleLarge", this));
    m_name = new PasteField(QStringLiteral("Name / Kürzel"), this);
    m_name->edit()->setText(name);
    m_phone = new PasteField(QStringLiteral("Telefon (Zentrale)"), this);
    m_phone->edit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_email = new PasteField(QStringLiteral("E-Mail (Allgemein)"), this);
    m_email->edit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    column->addWidget(m_name);
    column->addWidget(m_phone);
    column->addWidget(m_email);
    m_save = addButtons(this, column, QStringLiteral("Abbrechen"), QStringLiteral("Speichern"));
    connect(m_save, &QPushButton::clicked, this, &EvuDetailsDialog::save);
    resize(420, sizeHint().height());
}

void EvuDetailsDialog::save()
{
    const QString name = m_name->text().trimmed();
    if (name.isEmpty())
        return;
    QStringList mails;
    if (const auto mail = trimmedOrNone(m_email->text()))
        mails.append(*mail);
    QList<directory::ContactPhone> phones;
    if (const auto phone = trimmedOrNone(m_phone->text()))
        phones.append({QStringLiteral("Zentrale"), *phone});
    m_result = EvuContact(QString(), name, QString(), mails, phones, {}, {}, QStringLiteral("System"));
    accept();
}

HotelDetailsDialog::HotelDetailsDialog(const QString& name, QWidget* parent) : QDialog(parent)
{
    const VeylLocalizations& t = veylTexts();
    setWindowTitle(t.hotelQuickAddTitle());
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(12);
    column->addWidget(VeylStyle::label(t.hotelQuickAddTitle(), "titleLarge", this));
    m_name = new PasteField(t.hotelFormName(), this);
    m_name->edit()->setText(name);
    m_location = new PasteField(t.hotelFormLocation(), this);
    m_phone = new PasteField(t.hotelFormPhone(), this);
    m_phone->edit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_email = new PasteField(t.hotelFormEmail(), this);
    m_email->setObjectName(QStringLiteral("globalSearch.hotel.email"));
    m_email->edit()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoPredictiveText);
    column->addWidget(VeylFieldHintWrap::withFieldHint(m_name, t.hintHotelName(), this));
    column->addWidget(VeylFieldHintWrap::withFieldHint(m_location, t.hintHotelLocation(), this));
    column->addWidget(VeylFieldHintWrap::withFieldHint(m_phone, t.hintHotelPhone(), this));
    column->addWidget(VeylFieldHintWrap::withFieldHint(m_email, t.hintHotelEmail(), this));
    m_save = addButtons(this, column, t.commonCancel(), t.commonSave());
    m_save->setObjectName(QStringLiteral("globalSearch.hotel.save"));
    connect(m_save, &QPushButton::clicked, this, &HotelDetailsDialog::save);
    resize(440, sizeHint().height());
}

void HotelDetailsDialog::save()
{
    const QString name = m_name->text().trimmed();
    if (name.isEmpty())
        return;
    const QString mail = directory::EmailAddress::normalize(m_email->text());
    if (!mail.isEmpty() && !directory::EmailAddress::isValid(mail)) {
        m_email->setError(veylTexts().hotelEmailInvalid());
        return;
    }
    m_email->setError(QString());
    HotelData hotel;
    hotel.name = name;
    hotel.location = trimmedOrNone(m_location->text());
    hotel.phoneNumber = trimmedOrNone(m_phone->text());
    hotel.email = mail.isEmpty() ? std::nullopt : std::optional<QString>(mail);
    hotel.source = places::HotelSource::manual;
    m_result = hotel;
    accept();
}

ContactDetailsDialog::ContactDetailsDialog(const QString& name, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Ansprechpartner anlegen"));
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(12);
    column->addWidget(VeylStyle::label(QStringLiteral("Ansprechpartner anlegen"), "titleLarge", this));
    m_name = new PasteField(QStringLiteral("Name"), this);
    m_name->edit()->setText(name);
    m_phone = new PasteField(QStringLiteral("Telefon"), this);
    m_phone->edit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_email = new PasteField(QStringLiteral("E-Mail (optional)"), this);
    m_email->edit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    column->addWidget(m_name);
    column->addWidget(m_phone);
    column->addWidget(m_email);
    m_save = addButtons(this, column, QStringLiteral("Abbrechen"), QStringLiteral("Übernehmen"));
    connect(m_save, &QPushButton::clicked, this, &ContactDetailsDialog::save);
    resize(420, sizeHint().height());
}

void ContactDetailsDialog::save()
{
    const QString name = m_name->text().trimmed();
    if (name.isEmpty())
        return;
    // The address asked for here is kept with the person.
    m_result = ContactPersonItem{name, m_phone->text().trimmed(), QStringLiteral("Manuell"),
                                 trimmedOrNone(m_email->text())};
    accept();
}

} // namespace veyl::compat
