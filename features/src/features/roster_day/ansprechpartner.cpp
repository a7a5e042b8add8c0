#include "features/roster_day/ansprechpartner.h"

#include "features/roster_day/bearbeitungsmodus_leiste.h"
#include "features/roster_day/map_launcher.h"

#include "legacy/compat/generic_search_dialog.h"
#include "legacy/roster/dienstplan_tag_aktionen.h"
#include "legacy/roster/dienstplan_view_model.h"

#include "day_document/day_data.h"
#include "directory/partner_directory.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_input_frame.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include <QAction>
#include <QIcon>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <chrono>

namespace veyl::roster_day {

using day_document::DayData;
using day_document::ShiftSpecificData;
using legacy::roster::DienstplanViewModel;
using veyl::roster::DienstplanTagAktionen;

QString kundeDerSchicht(const ShiftSpecificData& shift)
{
    const QString evu = shift.evuCustomer.value_or(QString()).trimmed();
    if (!evu.isEmpty())
        return evu;
    const QString client = shift.clientName.text().trimmed();
    if (!client.isEmpty())
        return client;
    for (const day_document::TrainRunEntry& run : shift.trainRuns) {
        const QString runEvu = run.evuCustomer.value_or(QString()).trimmed();
        if (!runEvu.isEmpty())
            return runEvu;
    }
    return {};
}

QString kundeDesTages(const DayData& day)
{
    QStringList kunden;
    for (const ShiftSpecificData& shift : day.shifts) {
        const QString kunde = kundeDerSchicht(shift);
        if (!kunde.isEmpty() && !kunden.contains(kunde))
            kunden.append(kunde);
    }
    return kunden.join(QStringLiteral(" · "));
}

QStringList einsatzorteDesTages(const DayData& day)
{
    QStringList orte;
    for (const ShiftSpecificData& shift : day.shifts) {
        const QString ort = shift.locationName.text().trimmed();
        if (!ort.isEmpty() && !orte.contains(ort))
            orte.append(ort);
    }
    return orte;
}

std::optional<QString> kartenZiel(const QString& place, const std::optional<std::pair<double, double>>& coordinates)
{
    const QString trimmed = place.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (coordinates)
        return QString::number(coordinates->first, 'g', 12) + u',' + QString::number(coordinates->second, 'g', 12);
    return trimmed;
}

void openMapsForLocation(QWidget* context, const DienstplanViewModel& vm, const QString& place)
{
    const std::optional<QString> ziel = kartenZiel(place, vm.getCoordinatesForLocation(place.trimmed()));
    if (ziel)
        MapLauncher::launchMaps(context, *ziel);
}

bool partnerKontaktPasst(const PartnerContact& contact, const QString& query)
{
    const QString q = compat::genericSearchNormalize(query);
    return compat::genericSearchNormalize(contact.label()).contains(q) ||
           compat::genericSearchNormalize(contact.partnerTenantId).contains(q);
}

QString partnerKontaktSchluessel(const PartnerContact& contact)
{
    return contact.partnerTenantId + u'/' + contact.userId;
}

QString partnerKontaktDetail(const PartnerContact& contact)
{
    QStringList parts{contact.partnerTenantId};
    if (contact.phone && !contact.phone->isEmpty())
        parts.append(*contact.phone);
    return parts.join(QStringLiteral(" · "));
}

namespace {

QWidget* kontaktZeile(QWidget* parent, const PartnerContact& contact)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(12);
    layout->addWidget(new VeylIconView(QStringLiteral("badge"), 22, row));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    QLabel* title = VeylStyle::label(contact.label(), "titleSmall", row);
    title->setObjectName(QStringLiteral("rowTitle"));
    title->setTextFormat(Qt::PlainText);
    texts->addWidget(title);
    QLabel* detail = VeylStyle::label(partnerKontaktDetail(contact), "bodySmall", row);
    detail->setObjectName(QStringLiteral("rowDetail"));
    detail->setTextFormat(Qt::PlainText);
    VeylStyle::setTone(detail, "muted");
    texts->addWidget(detail);
    layout->addLayout(texts, 1);
    return row;
}

} // namespace

QCoro::Task<void> partnerKontaktWaehlen(QWidget* context, DienstplanViewModel& vm, DienstplanTagAktionen& aktionen,
                                        int shift, PartnerKontakteQuelle quelle)
{
    QPointer<QWidget> page(context);
    QPointer<DienstplanViewModel> model(&vm);
    DienstplanTagAktionen* edits = &aktionen;
    QList<PartnerContact> contacts;
    if (quelle) {
        QCoro::Task<QList<PartnerContact>> loading = quelle();
        contacts = co_await std::move(loading);
    } else {
        QCoro::Task<QList<PartnerContact>> loading = vm.daten.partnerKontakte();
        contacts = co_await std::move(loading);
    }
    if (!page || !model)
        co_return;
    if (contacts.isEmpty()) {
        VeylSnackBarMessage message;
        message.text = QStringLiteral("Kein Partner-EVU freigegeben. Der Ansprechpartner lässt sich von Hand eintragen.");
        message.duration = std::chrono::milliseconds(4000);
        VeylSnackBarHost::of(page)->show(std::move(message));
        co_return;
    }
    compat::GenericSearchConfig<PartnerContact> config;
    config.title = QStringLiteral("Ansprechpartner beim Partner-EVU");
    config.hintText = QStringLiteral("Name oder Firma...");
    config.items = std::move(contacts);
    config.historyKey = QStringLiteral("partner_kontakt_v1");
    config.filter = &partnerKontaktPasst;
    config.itemLabel = &partnerKontaktSchluessel;
    config.itemBuilder = &kontaktZeile;
    config.noResultsText = QStringLiteral("Keine Ergebnisse gefunden");
    config.emptyHistoryText = QStringLiteral("Kein Suchverlauf vorhanden");
    QCoro::Task<std::optional<PartnerContact>> searching = compat::showGenericSearch(page.data(), std::move(config));
    const std::optional<PartnerContact> chosen = co_await std::move(searching);
    if (!chosen || !page || !model)
        co_return;
    edits->updateContactName(chosen->label(), std::size_t(shift));
    if (chosen->phone && !chosen->phone->trimmed().isEmpty())
        edits->updateContactPhone(*chosen->phone, std::size_t(shift));
    model->notifyListeners();
}

AnsprechpartnerEingabe::AnsprechpartnerEingabe(DienstplanViewModel& vm, DienstplanTagAktionen& aktionen, int shift,
                                               PartnerKontakteQuelle quelle, QWidget* parent)
    : QWidget(parent), m_vm(vm), m_aktionen(aktionen), m_shift(shift), m_quelle(std::move(quelle))
{
    setObjectName(QStringLiteral("ansprechpartnerEingabe"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    const auto feld = [this, column](const QString& label, const QString& symbol, QLineEdit*& edit,
                                     VeylIconButton*& knopf, const QString& knopfSymbol, const QString& tooltip) {
        edit = new QLineEdit;
        edit->setAccessibleName(label);
        edit->installEventFilter(this);
        auto* frame = new VeylInputFrame(label, edit);
        frame->setLabelMode(VeylInputFrame::LabelMode::alwaysAbove);
        QAction* icon = edit->addAction(QIcon(), QLineEdit::LeadingPosition);
        veylOnThemeChange(edit, [edit, icon, symbol] {
            icon->setIcon(VeylIcons::icon(symbol, VeylContext::veylColors(edit).textMuted, 20));
        });
        knopf = new VeylIconButton(knopfSymbol, tooltip);
        knopf->setGlyphSize(20);
        knopf->setMinimumTapSize(34);
        frame->addTrailing(knopf);
        column->addWidget(frame);
    };
    feld(QStringLiteral("Ansprechpartner vor Ort"), QStringLiteral("person_pin"), m_name, m_partner,
         QStringLiteral("groups"), QStringLiteral("Aus dem Partner-EVU wählen"));
    m_name->setObjectName(QStringLiteral("ansprechpartnerName"));
    m_partner->setObjectName(QStringLiteral("ansprechpartnerPartner"));
    feld(QStringLiteral("Telefon"), QStringLiteral("phone"), m_telefon, m_anrufen, QStringLiteral("call"),
         QStringLiteral("Anrufen"));
    m_telefon->setObjectName(QStringLiteral("ansprechpartnerTelefon"));
    m_telefon->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_anrufen->setObjectName(QStringLiteral("ansprechpartnerAnrufen"));
    connect(m_name, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_aktionen.updateContactName(text, std::size_t(m_shift)); });
    connect(m_telefon, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_aktionen.updateContactPhone(text, std::size_t(m_shift));
        anrufKnopf();
    });
    connect(m_partner, &QAbstractButton::clicked, this, [this] {
        detach(partnerKontaktWaehlen(this, m_vm, m_aktionen, m_shift, m_quelle), this,
               QStringLiteral("Ansprechpartner wählen"));
    });
    connect(m_anrufen, &QAbstractButton::clicked, this, [this] { MapLauncher::launchPhone(this, m_telefon->text()); });
    connect(&m_vm, &DienstplanViewModel::changed, this, &AnsprechpartnerEingabe::aktualisieren);
    aktualisieren();
}

void AnsprechpartnerEingabe::aktualisieren()
{
    const DayData* day = m_vm.currentData();
    const ShiftSpecificData* shift =
        day && m_shift >= 0 && std::size_t(m_shift) < day->shifts.size() ? &day->shifts[std::size_t(m_shift)] : nullptr;
    const auto setzen = [](QLineEdit* edit, const QString& text) {
        // Typing is never overwritten.
        if (!edit->hasFocus() && edit->text() != text)
            edit->setText(text);
    };
    setzen(m_name, shift ? shift->contactName.text() : QString());
    setzen(m_telefon, shift ? shift->contactPhone.text() : QString());
    const bool gesperrt = m_vm.planGesperrt();
    m_name->setReadOnly(gesperrt);
    m_telefon->setReadOnly(gesperrt);
    anrufKnopf();
}

void AnsprechpartnerEingabe::anrufKnopf()
{
    m_anrufen->setVisible(!m_telefon->text().trimmed().isEmpty());
}

bool AnsprechpartnerEingabe::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_name || watched == m_telefon) && event->type() == QEvent::MouseButtonPress &&
        static_cast<QLineEdit*>(watched)->isReadOnly())
        planSperrHinweisZeigen(this, m_vm);
    return QWidget::eventFilter(watched, event);
}

} // namespace veyl::roster_day
