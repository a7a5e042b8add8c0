// The run editor's pickers, waypoints and hotel section.

#include "train_edit_dialog.h"

#include "train_edit_auswahl.h"

#include "async/veyl_detach.h"
#include "components/veyl_widgets.h"
#include "data/operating_points.h"
#include "legacy/compat/generic_search_dialog.h"
#include "tokens/veyl_icons.h"

#include <QCalendarWidget>
#include <QCoroSignal>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace veyl::veyl_commander {

using data_files::OperatingPoint;
using directory::RailwayUndertakingContact;
using personnel_file::TrainDriver;

namespace {

const QString kAuswahlWaehlen = QStringLiteral("Wählen...");

QLabel* auswahlDialogTitel(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    label->setFont(f);
    return label;
}

} // namespace

compat::GenericSearchPanel* TrainEditDialog::offeneSuche() const
{
    return m_suche.data();
}

QWidget* TrainEditDialog::auswahlFeld(const QString& key)
{
    const bool frei = !m_beschaeftigt;
    const auto feldMit = [this, &key, frei](const QString& icon, const QString& wert, const QString& platzhalter) {
        auto* f = new AuswahlFeld(icon, wert, platzhalter);
        f->setObjectName(key);
        f->setEnabled(frei);
        return f;
    };
    if (key == u"partner") {
        AuswahlFeld* f = feldMit(QString(), m_form.partner ? m_form.partner->name() : QString(), QString());
        f->setzeEinzeilig(true);
        if (m_form.partner)
            connect(f->setzeEntfernen(QStringLiteral("Partner entfernen")), &QToolButton::clicked, this,
                    &TrainEditDialog::partnerEntfernen);
        else
            f->setzeEndSymbol(QStringLiteral("search"));
        connect(f, &AuswahlFeld::angetippt, this, [this] { detach(partnerSuchen(), this, QStringLiteral("Partner")); });
        return beschriftet(QStringLiteral("Partner / EVU"), f);
    }
    if (key == u"start" || key == u"ziel") {
        const bool start = key == u"start";
        AuswahlFeld* f = feldMit(QStringLiteral("place"), start ? m_form.start : m_form.ziel, kAuswahlWaehlen);
        connect(f, &AuswahlFeld::angetippt, this,
                [this, start] { detach(stationSuchen(start), this, QStringLiteral("Bahnhof")); });
        return beschriftet(start ? QStringLiteral("Start") : QStringLiteral("Ziel"), f);
    }
    if (key == u"lok") {
        AuswahlFeld* f = feldMit(QStringLiteral("train"), m_form.lok ? m_form.lok->nummer : QString(), kAuswahlWaehlen);
        connect(f, &AuswahlFeld::angetippt, this, [this] { detach(lokSuchen(), this, QStringLiteral("Triebfahrzeug")); });
        return beschriftet(QStringLiteral("Triebfahrzeug"), f);
    }
    if (key == u"fahrer" || key == u"kastelor") {
        const bool kastelor = key == u"kastelor";
        const std::optional<TrainDriver>& person = kastelor ? m_form.kastelor : m_form.fahrer;
        AuswahlFeld* f = feldMit(kastelor ? QStringLiteral("engineering") : QStringLiteral("person"),
                                 person ? vollerName(*person).trimmed() : QString(),
                                 kastelor ? QStringLiteral("Optional wählen...") : kAuswahlWaehlen);
        connect(f, &AuswahlFeld::angetippt, this,
                [this, kastelor] { detach(personSuchen(kastelor), this, QStringLiteral("Person")); });
        return beschriftet(kastelor ? QStringLiteral("Kastelor (Vorbereitung)") : QStringLiteral("Lokführer"), f);
    }
    if (key == u"vorschlag")
        return vorschlagKnopf();
    if (key == u"wegpunkte")
        return wegpunkteAbschnitt();
    if (key == u"hotelWahl") {
        AuswahlFeld* f = feldMit(QStringLiteral("hotel"), m_form.hotelName, QStringLiteral("Hotel suchen..."));
        connect(f, &AuswahlFeld::angetippt, this, [this] { detach(hotelSuchen(), this, QStringLiteral("Hotel")); });
        auto* auffrischen = new QToolButton;
        auffrischen->setObjectName(QStringLiteral("hotelVorschlaegeAktualisieren"));
        auffrischen->setIcon(VeylIcons::icon(QStringLiteral("refresh"), palette().color(QPalette::ButtonText), 20));
        auffrischen->setToolTip(QStringLiteral("Vorschläge aktualisieren"));
        auffrischen->setAutoRaise(true);
        connect(auffrischen, &QToolButton::clicked, this,
                [this] { detach(hotelVorschlaegeAktualisieren(), this, QStringLiteral("Hotelvorschläge")); });
        auto* zeile = new QWidget;
        auto* zl = new QHBoxLayout(zeile);
        zl->setContentsMargins(0, 0, 0, 0);
        zl->addWidget(f, 1);
        zl->addWidget(auffrischen);
        return beschriftet(QStringLiteral("Hotel wählen"), zeile);
    }
    if (key == u"hotelVorschlaege") {
        // One row of chips that scrolls sideways.
        auto* rollen = new QScrollArea;
        rollen->setObjectName(key);
        rollen->setFrameShape(QFrame::NoFrame);
        rollen->setWidgetResizable(true);
        rollen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* reihe = new QWidget;
        auto* rl = new QHBoxLayout(reihe);
        rl->setContentsMargins(0, 0, 0, 0);
        rl->setSpacing(8);
        rollen->setWidget(reihe);
        rollen->setFixedHeight(fontMetrics().height() + 20);
        m_vorschlagPlatz = rollen;
        vorschlaegeZeigen();
        return rollen;
    }
    if (key == u"hotelAdresse") {
        auto* edit = new QLineEdit(m_form.hotelAdresse);
        edit->setObjectName(key);
        edit->addAction(VeylIcons::icon(QStringLiteral("map"), palette().color(QPalette::Text), 20),
                        QLineEdit::LeadingPosition);
        connect(edit, &QLineEdit::textEdited, this, [this](const QString& t) { m_form.hotelAdresse = t; });
        connect(edit, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
        return beschriftet(QStringLiteral("Hotel-Adresse"), edit);
    }
    if (key == u"anreise" || key == u"abreise")
        return hotelDatumFeld(key == u"anreise");
    return nullptr;
}

QWidget* TrainEditDialog::vorschlagKnopf()
{
    auto* knopf = new QPushButton(QStringLiteral("Passende Lokführer vorschlagen"));
    knopf->setObjectName(QStringLiteral("fahrerVorschlaege"));
    knopf->setIcon(VeylIcons::icon(QStringLiteral("auto_awesome"), QColor(0x7E57C2), 20));
    knopf->setToolTip(QStringLiteral("Zeigt die Lokführer mit App-Konto, sortiert: frei an dem Tag, Ruhe- und "
                                     "Arbeitszeit, Qualifikation, EVU-Freigabe, dann wenige Stunden im Monat. "
                                     "Nur ein Vorschlag."));
    knopf->setCursor(Qt::PointingHandCursor);
    knopf->setEnabled(!m_laedt && !m_beschaeftigt && bool(m_quellen.vorschlagen));
    connect(knopf, &QPushButton::clicked, this, &TrainEditDialog::fahrerVorschlagen);
    // In the grid lined up with the fields beside it, which carry a label above.
    return m_breit ? beschriftet(QStringLiteral(" "), knopf) : knopf;
}

QWidget* TrainEditDialog::wegpunkteAbschnitt()
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("wegpunkte"));
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    auto* kopf = new QHBoxLayout;
    auto* titel = new QLabel(QStringLiteral("Routenpunkte / Zwischenhalte"));
    QFont fett = titel->font();
    fett.setBold(true);
    titel->setFont(fett);
    kopf->addWidget(titel, 1);
    auto* hinzu = new VeylIconButton(QStringLiteral("add_circle_outline"), QStringLiteral("Halt hinzufügen"));
    hinzu->setObjectName(QStringLiteral("wegpunktHinzufuegen"));
    hinzu->setMinimumTapSize(32);
    hinzu->setEnabled(!m_beschaeftigt);
    connect(hinzu, &VeylIconButton::clicked, this,
            [this] { detach(wegpunktHinzufuegen(), this, QStringLiteral("Halt hinzufügen")); });
    kopf->addWidget(hinzu);
    l->addLayout(kopf);
    if (m_form.wegpunkte.empty()) {
        auto* leer = new QLabel(QStringLiteral("Keine Zwischenhalte definiert."));
        leer->setObjectName(QStringLiteral("keineWegpunkte"));
        QFont f = leer->font();
        f.setItalic(true);
        f.setPointSizeF(f.pointSizeF() * 0.85);
        leer->setFont(f);
        leer->setStyleSheet(QStringLiteral("color: gray;"));
        l->addWidget(leer);
        return box;
    }
    for (int i = 0; i < int(m_form.wegpunkte.size()); ++i) {
        const dispatch::RouteWaypoint& w = m_form.wegpunkte.at(std::size_t(i));
        auto* karte = new AuswahlFeld(QString(), w.station, QString());
        karte->setObjectName(QStringLiteral("wegpunkt"));
        karte->setzeUnterzeile(wegpunktZeile(w))->setObjectName(QStringLiteral("wegpunktZeile"));
        auto* weg = new VeylIconButton(QStringLiteral("delete"), QStringLiteral("Halt entfernen"));
        weg->setObjectName(QStringLiteral("wegpunktEntfernen"));
        weg->setMinimumTapSize(32);
        weg->setColorPicker([](const VeylColors&) { return QColor(0xC62828); });
        weg->setEnabled(!m_beschaeftigt);
        connect(weg, &VeylIconButton::clicked, this, [this, i] { wegpunktEntfernen(i); });
        karte->amEnde(weg);
        karte->setEnabled(!m_beschaeftigt);
        connect(karte, &AuswahlFeld::angetippt, this,
                [this, i] { detach(wegpunktTypWaehlen(i), this, QStringLiteral("Halt-Typ")); });
        l->addWidget(karte);
    }
    return box;
}

QWidget* TrainEditDialog::hotelDatumFeld(bool anreise)
{
    const QString key = anreise ? QStringLiteral("anreise") : QStringLiteral("abreise");
    const QString text = (anreise ? m_form.hotelAnreise : m_form.hotelAbreise).trimmed();
    const bool lesbar = hotelDatumAus(text).has_value();
    auto* f = new AuswahlFeld(anreise ? QStringLiteral("login") : QStringLiteral("logout"),
                              text.isEmpty() ? QString() : hotelDatumAnzeige(text), kAuswahlWaehlen);
    f->setObjectName(key);
    f->setEnabled(!m_beschaeftigt);
    if (text.isEmpty()) {
        f->setzeEndSymbol(QStringLiteral("calendar_today"));
    } else {
        connect(f->setzeEntfernen(QStringLiteral("Datum entfernen")), &QToolButton::clicked, this, [this, anreise] {
            (anreise ? m_form.hotelAnreise : m_form.hotelAbreise).clear();
            m_fehler.remove(anreise ? QStringLiteral("anreise") : QStringLiteral("abreise"));
            aufbauen();
        });
    }
    connect(f, &AuswahlFeld::angetippt, this,
            [this, anreise] { detach(hotelDatumWaehlen(anreise), this, QStringLiteral("Hoteldatum")); });
    auto* box = new QWidget;
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    l->addWidget(f);
    if (!text.isEmpty() && !lesbar) {
        // Stored text that is no date: shown as it stands until a date is
        // picked or the text is cleared.
        f->setzeFehlerhaft(true);
        auto* fehler = new QLabel(QStringLiteral("Kein gültiges Datum - bitte neu wählen"));
        fehler->setObjectName(QStringLiteral("fehler_") + key);
        fehler->setStyleSheet(QStringLiteral("color: #C62828;"));
        fehler->setWordWrap(true);
        fehler->setMaximumHeight(fehler->fontMetrics().lineSpacing() * 2 + 2);
        l->addWidget(fehler);
    }
    return beschriftet(anreise ? QStringLiteral("Anreise") : QStringLiteral("Abreise"), box);
}

// ---- searches -------------------------------------------------------------------
// Coroutine rules: core/src/async/README.md.

QCoro::Task<void> TrainEditDialog::partnerSuchen()
{
    if (m_laedt || m_beschaeftigt || m_suche)
        co_return;
    QPointer<TrainEditDialog> self(this);
    auto* suche = new compat::GenericSearchDialog<RailwayUndertakingContact>(partnerSuche(m_partner));
    QPointer<compat::GenericSearchDialog<RailwayUndertakingContact>> wache(suche);
    // A typed name the list does not hold becomes a partner of its own.
    suche->setOnAddNew([wache](const QString& text) {
        if (wache && !text.trimmed().isEmpty())
            wache->finishWith(manuellerPartner(text.trimmed()));
    });
    m_suche = suche;
    QWidget* ueber = this;
    QCoro::Task<std::optional<RailwayUndertakingContact>> zeigen =
        compat::showGenericSearchDialog<RailwayUndertakingContact>(ueber, suche);
    std::optional<RailwayUndertakingContact> gewaehlt = co_await std::move(zeigen);
    if (!self)
        co_return;
    m_suche = nullptr;
    if (!gewaehlt)
        co_return;
    m_form.partner = std::move(gewaehlt);
    aufbauen();
}

void TrainEditDialog::partnerEntfernen()
{
    m_form.partner = std::nullopt;
    aufbauen();
}

QCoro::Task<void> TrainEditDialog::stationSuchen(bool start)
{
    if (m_laedt || m_beschaeftigt || m_suche)
        co_return;
    QPointer<TrainEditDialog> self(this);
    auto* suche = new compat::GenericSearchDialog<OperatingPoint>(
        stationSuche(start ? QStringLiteral("Startbahnhof wählen") : QStringLiteral("Zielbahnhof wählen"), m_stationen));
    m_suche = suche;
    QWidget* ueber = this;
    QCoro::Task<std::optional<OperatingPoint>> zeigen = compat::showGenericSearchDialog<OperatingPoint>(ueber, suche);
    std::optional<OperatingPoint> gewaehlt = co_await std::move(zeigen);
    if (!self)
        co_return;
    m_suche = nullptr;
    if (!gewaehlt)
        co_return;
    (start ? m_form.start : m_form.ziel) = gewaehlt->shortName;
    // A new end station brings its hotels; a new start station does not.
    if (!start)
        detach(hotelVorschlaegeAktualisieren(), this, QStringLiteral("Hotelvorschläge"));
    formularGeaendert();
}

QCoro::Task<void> TrainEditDialog::lokSuchen()
{
    if (m_laedt || m_beschaeftigt || m_suche)
        co_return;
    QPointer<TrainEditDialog> self(this);
    auto* suche = new compat::GenericSearchDialog<EditorLok>(lokSuche(m_loks));
    m_suche = suche;
    QWidget* ueber = this;
    QCoro::Task<std::optional<EditorLok>> zeigen = compat::showGenericSearchDialog<EditorLok>(ueber, suche);
    std::optional<EditorLok> gewaehlt = co_await std::move(zeigen);
    if (!self)
        co_return;
    m_suche = nullptr;
    if (!gewaehlt)
        co_return;
    m_form.lok = std::move(gewaehlt);
    formularGeaendert();
}

QCoro::Task<void> TrainEditDialog::personSuchen(bool kastelor)
{
    if (m_laedt || m_beschaeftigt || m_suche)
        co_return;
    QPointer<TrainEditDialog> self(this);
    // Built anew for every search: records first, then the other accounts.
    auto* suche = new compat::GenericSearchDialog<UnifiedDriver>(personSuche(kastelor, unifiedDrivers(m_fahrer, m_konten)));
    m_suche = suche;
    QWidget* ueber = this;
    QCoro::Task<std::optional<UnifiedDriver>> zeigen = compat::showGenericSearchDialog<UnifiedDriver>(ueber, suche);
    std::optional<UnifiedDriver> gewaehlt = co_await std::move(zeigen);
    if (!self)
        co_return;
    m_suche = nullptr;
    if (!gewaehlt)
        co_return;
    (kastelor ? m_form.kastelor : m_form.fahrer) = fahrerAus(*gewaehlt);
    formularGeaendert();
}

QCoro::Task<void> TrainEditDialog::hotelSuchen()
{
    if (m_laedt || m_beschaeftigt || m_suche)
        co_return;
    QPointer<TrainEditDialog> self(this);
    auto* suche = new compat::GenericSearchDialog<hotel::HotelData>(hotelSuche(m_hotels));
    QPointer<compat::GenericSearchDialog<hotel::HotelData>> wache(suche);
    suche->setOnAddNew([this, self, wache](const QString& text) {
        if (self && wache)
            detach(hotelAusSuche(wache, text), this, QStringLiteral("Hotel anlegen"));
    });
    m_suche = suche;
    QWidget* ueber = this;
    QCoro::Task<std::optional<hotel::HotelData>> zeigen = compat::showGenericSearchDialog<hotel::HotelData>(ueber, suche);
    std::optional<hotel::HotelData> gewaehlt = co_await std::move(zeigen);
    if (!self)
        co_return;
    m_suche = nullptr;
    if (!gewaehlt)
        co_return;
    hotelWaehlen(*gewaehlt);
}

QCoro::Task<void> TrainEditDialog::hotelAusSuche(QPointer<compat::GenericSearchDialog<hotel::HotelData>> suche,
                                                 QString text)
{
    if (!m_quellen.hotelAnlegen)
        co_return;
    QPointer<TrainEditDialog> self(this);
    QWidget* ueber = suche ? static_cast<QWidget*>(suche.data()) : static_cast<QWidget*>(this);
    QCoro::Task<std::optional<hotel::HotelData>> anlegen = m_quellen.hotelAnlegen(ueber, text);
    std::optional<hotel::HotelData> neu = co_await std::move(anlegen);
    // Cancelled: the search stays open with its query.
    if (!self || !neu)
        co_return;
    // The record just created, not an older one of the same name; the
    // directory keeps it also when the run is not saved.
    hotelHinzufuegen(m_hotels, *neu);
    if (suche)
        suche->finishWith(*neu);
}

// ---- choices in small dialogs -------------------------------------------------------

QCoro::Task<void> TrainEditDialog::hotelDatumWaehlen(bool anreise)
{
    if (m_laedt || m_beschaeftigt || m_auswahl)
        co_return;
    QPointer<TrainEditDialog> self(this);
    const QString beschriftung = anreise ? QStringLiteral("Anreise") : QStringLiteral("Abreise");
    const std::optional<QDate> gelesen = hotelDatumAus(anreise ? m_form.hotelAnreise : m_form.hotelAbreise);
    const QDate anfang = gelesen ? *gelesen : QDate(m_form.abfahrt.year(), m_form.abfahrt.month(), m_form.abfahrt.day());
    auto* wahl = new QDialog(this);
    wahl->setObjectName(QStringLiteral("hotelDatumWahl"));
    wahl->setWindowTitle(beschriftung);
    auto* l = new QVBoxLayout(wahl);
    auto* hilfe = new QLabel(beschriftung, wahl);
    hilfe->setObjectName(QStringLiteral("hilfeText"));
    l->addWidget(hilfe);
    auto* kalender = new QCalendarWidget(wahl);
    kalender->setDateRange(QDate(anfang.year() - 2, 1, 1), QDate(anfang.year() + 2, 1, 1));
    kalender->setSelectedDate(anfang);
    l->addWidget(kalender);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, wahl);
    l->addWidget(knoepfe);
    connect(knoepfe, &QDialogButtonBox::accepted, wahl, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, wahl, &QDialog::reject);
    auto gewaehlt = std::make_shared<std::optional<QDate>>();
    connect(wahl, &QDialog::accepted, wahl, [gewaehlt, kalender] { *gewaehlt = kalender->selectedDate(); });
    m_auswahl = wahl;
    wahl->open();
    co_await qCoro(wahl, &QDialog::finished);
    if (!self)
        co_return;
    m_auswahl = nullptr;
    wahl->deleteLater();
    if (!*gewaehlt || !gewaehlt->value().isValid())
        co_return;
    (anreise ? m_form.hotelAnreise : m_form.hotelAbreise) = gewaehlt->value().toString(QStringLiteral("yyyyMMdd"));
    m_fehler.remove(anreise ? QStringLiteral("anreise") : QStringLiteral("abreise"));
    aufbauen();
}

QCoro::Task<void> TrainEditDialog::wegpunktHinzufuegen()
{
    if (m_laedt || m_beschaeftigt || m_suche)
        co_return;
    QPointer<TrainEditDialog> self(this);
    auto* suche = new compat::GenericSearchDialog<OperatingPoint>(stationSuche(QStringLiteral("Bahnhof wählen"), m_stationen));
    m_suche = suche;
    QWidget* ueber = this;
    QCoro::Task<std::optional<OperatingPoint>> zeigen = compat::showGenericSearchDialog<OperatingPoint>(ueber, suche);
    std::optional<OperatingPoint> gewaehlt = co_await std::move(zeigen);
    if (!self)
        co_return;
    m_suche = nullptr;
    if (!gewaehlt)
        co_return;
    // The times follow the departure as it stands now, not its later changes.
    m_form.wegpunkte.push_back(neuerWegpunkt(gewaehlt->shortName, m_form.abfahrt));
    aufbauen();
}

QCoro::Task<void> TrainEditDialog::wegpunktTypWaehlen(int index)
{
    if (m_laedt || m_beschaeftigt || m_auswahl || index < 0 || index >= int(m_form.wegpunkte.size()))
        co_return;
    QPointer<TrainEditDialog> self(this);
    auto* wahl = new QDialog(this);
    wahl->setObjectName(QStringLiteral("haltTypWahl"));
    wahl->setWindowTitle(QStringLiteral("Halt-Typ wählen"));
    auto* l = new QVBoxLayout(wahl);
    l->addWidget(auswahlDialogTitel(wahl, QStringLiteral("Halt-Typ wählen")));
    const QStringList typen = haltTypen();
    for (int i = 0; i < typen.size(); ++i) {
        auto* knopf = new QPushButton(haltTypBeschriftung(typen.at(i)), wahl);
        knopf->setObjectName(QStringLiteral("haltTyp:") + typen.at(i));
        knopf->setFlat(true);
        knopf->setStyleSheet(QStringLiteral("text-align: left; padding: 8px;"));
        connect(knopf, &QPushButton::clicked, wahl, [wahl, i] { wahl->done(i + 1); });
        l->addWidget(knopf);
    }
    l->addStretch(1);
    auto gewaehlt = std::make_shared<int>(0);
    connect(wahl, &QDialog::finished, wahl, [gewaehlt](int r) { *gewaehlt = r; });
    m_auswahl = wahl;
    wahl->open();
    co_await qCoro(wahl, &QDialog::finished);
    if (!self)
        co_return;
    m_auswahl = nullptr;
    wahl->deleteLater();
    // Closed without a choice, or the waypoint went meanwhile: nothing changes.
    if (*gewaehlt < 1 || *gewaehlt > typen.size() || index >= int(m_form.wegpunkte.size()))
        co_return;
    m_form.wegpunkte.at(std::size_t(index)).type = typen.at(*gewaehlt - 1);
    aufbauen();
}

void TrainEditDialog::wegpunktEntfernen(int index)
{
    if (index < 0 || index >= int(m_form.wegpunkte.size()))
        return;
    // At once, without a question.
    m_form.wegpunkte.erase(m_form.wegpunkte.begin() + index);
    aufbauen();
}

} // namespace veyl::veyl_commander
