#include "mitarbeiter_suche.h"

#include "legacy/roster_admin/dienstplan_verwaltung_daten.h"
#include "legacy/roster_admin/mitarbeiter_eintrag.h"

#include "components/veyl_progress.h"
#include "components/veyl_search_field.h"
#include "components/veyl_widgets.h"
#include "home/drawer/veyl_drawer.h"
#include "search/search_text.h"
#include "tokens/veyl_icons.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

namespace veyl::legacy::month_editor {

using compat::AppUser;

RollenName rollenNamenAus(const VeylLocalizations& texte)
{
    const VeylLocalizations* t = &texte;
    return [t](const QString& key) { return home::veylViewModeName(*t, key); };
}

QStringList mitarbeiterSuchfelder(const AppUser& konto, const RollenName& rollenName)
{
    QStringList felder{konto.displayName.value_or(QString())};
    QStringList schluessel;
    for (const QString& rolle : konto.roles) {
        if (!schluessel.contains(rolle))
            schluessel.append(rolle);
    }
    QSet<VeylRole> menge;
    if (konto.roleSet) {
        menge = *konto.roleSet;
    } else {
        std::vector<VeylValue> werte;
        for (const QString& rolle : konto.roles)
            werte.emplace_back(rolle);
        menge = VeylRoles::parseAll(werte);
    }
    for (const QString& code : VeylRoles::codes(menge)) {
        if (!schluessel.contains(code))
            schluessel.append(code);
    }
    for (const QString& key : schluessel) {
        felder.append(key);
        felder.append(rollenName ? rollenName(key) : key);
    }
    return felder;
}

QList<AppUser> mitarbeiterFiltern(const QList<AppUser>& konten, const QString& suche, const RollenName& rollenName)
{
    const search::SearchQuery anfrage(suche);
    if (anfrage.isEmpty())
        return konten;
    QList<AppUser> treffer;
    for (const AppUser& konto : konten) {
        if (anfrage.matches(mitarbeiterSuchfelder(konto, rollenName)))
            treffer.append(konto);
    }
    return treffer;
}

bool mitarbeiterListeSichtbar(int fensterBreite)
{
    return fensterBreite >= 1100;
}

std::optional<AppUser> naechsterMitarbeiter(const QList<AppUser>& liste, const QString& ausgewaehltId, int schritt)
{
    if (liste.isEmpty())
        return std::nullopt;
    qsizetype position = -1;
    for (qsizetype i = 0; i < liste.size(); ++i) {
        if (liste.at(i).id == ausgewaehltId) {
            position = i;
            break;
        }
    }
    if (position < 0)
        return schritt < 0 ? liste.last() : liste.first();
    const qsizetype n = liste.size();
    const qsizetype ziel = ((position + schritt) % n + n) % n;
    return liste.at(ziel);
}

// ---- MitarbeiterListe -------------------------------------------------------------

struct MitarbeiterListe::Private {
    roster_admin::DienstplanVerwaltungDaten& daten;
    std::optional<QList<AppUser>> konten;
    AppUser ausgewaehlt;
    DateTime tag = DateTime::now();
    QString suche;
    RollenName rollenName;

    QWidget* ladeAnzeige = nullptr;
    QWidget* inhalt = nullptr;
    QLabel* anzahl = nullptr;
    VeylSearchField* feld = nullptr;
    QLabel* verborgen = nullptr;
    QScrollArea* scroll = nullptr;
    QWidget* zeilen = nullptr;

    explicit Private(roster_admin::DienstplanVerwaltungDaten& d) : daten(d) {}
};

MitarbeiterListe::MitarbeiterListe(roster_admin::DienstplanVerwaltungDaten& daten, QWidget* parent)
    : QWidget(parent), d(std::make_unique<Private>(daten))
{
    setObjectName(QStringLiteral("mitarbeiterListe"));
    const VeylLocalizations& texte = veylTexts();
    d->rollenName = rollenNamenAus(texte);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 0);
    layout->setSpacing(6);

    d->ladeAnzeige = new VeylCircularProgress(40, 4, this);
    layout->addWidget(d->ladeAnzeige, 0, Qt::AlignHCenter | Qt::AlignTop);

    d->inhalt = new QWidget(this);
    auto* spalte = new QVBoxLayout(d->inhalt);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(6);

    auto* titelZeile = new QHBoxLayout();
    auto* symbol = new QLabel(d->inhalt);
    symbol->setPixmap(VeylIcons::pixmap(QStringLiteral("people"), palette().color(QPalette::WindowText), 20));
    titelZeile->addWidget(symbol);
    titelZeile->addWidget(VeylStyle::label(QStringLiteral("Mitarbeiter"), "titleSmall", d->inhalt));
    titelZeile->addStretch(1);
    d->anzahl = VeylStyle::label(QString(), "labelMedium", d->inhalt);
    d->anzahl->setObjectName(QStringLiteral("mitarbeiterSucheAnzahl"));
    titelZeile->addWidget(d->anzahl);
    spalte->addLayout(titelZeile);

    VeylSearchFieldOptions optionen;
    optionen.hint = texte.rosterEmployeeSearchHint();
    optionen.debounce = std::chrono::milliseconds(0);
    d->feld = new VeylSearchField(
        [this](const QString& text) {
            d->suche = text;
            neuAufbauen();
            emit sucheGeaendert(text);
        },
        optionen, d->inhalt);
    d->feld->setObjectName(QStringLiteral("mitarbeiterSuche"));
    d->feld->setToolTip(texte.rosterEmployeeSearchTooltip());
    d->feld->lineEdit()->setToolTip(texte.rosterEmployeeSearchTooltip());
    d->feld->lineEdit()->installEventFilter(this);
    spalte->addWidget(d->feld);

    d->verborgen = VeylStyle::label(QString(), "bodySmall", d->inhalt);
    d->verborgen->setObjectName(QStringLiteral("mitarbeiterSucheAusgeblendet"));
    d->verborgen->setWordWrap(true);
    spalte->addWidget(d->verborgen);

    d->scroll = new QScrollArea(d->inhalt);
    d->scroll->setWidgetResizable(true);
    d->scroll->setFrameShape(QFrame::NoFrame);
    spalte->addWidget(d->scroll, 1);
    layout->addWidget(d->inhalt, 1);

    neuAufbauen();
}

MitarbeiterListe::~MitarbeiterListe() = default;

void MitarbeiterListe::setKonten(std::optional<QList<AppUser>> konten)
{
    d->konten = std::move(konten);
    neuAufbauen();
}

void MitarbeiterListe::setAuswahl(AppUser ausgewaehlt, DateTime tag)
{
    d->ausgewaehlt = std::move(ausgewaehlt);
    d->tag = tag;
    neuAufbauen();
}

QString MitarbeiterListe::suche() const
{
    return d->suche;
}

QList<AppUser> MitarbeiterListe::treffer() const
{
    return mitarbeiterFiltern(d->konten.value_or(QList<AppUser>()), d->suche, d->rollenName);
}

bool MitarbeiterListe::auswahlVerborgen() const
{
    if (d->suche.trimmed().isEmpty())
        return false;
    for (const AppUser& konto : treffer()) {
        if (konto.id == d->ausgewaehlt.id)
            return false;
    }
    return true;
}

void MitarbeiterListe::sucheLeeren()
{
    const bool warGesetzt = !d->suche.isEmpty();
    d->feld->clear();
    if (warGesetzt && !d->suche.isEmpty()) {
        d->suche.clear();
        neuAufbauen();
        emit sucheGeaendert(d->suche);
    }
}

void MitarbeiterListe::sucheFokussieren()
{
    d->feld->lineEdit()->setFocus(Qt::ShortcutFocusReason);
    d->feld->lineEdit()->selectAll();
}

bool MitarbeiterListe::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == d->feld->lineEdit() && event->type() == QEvent::KeyPress) {
        auto* taste = static_cast<QKeyEvent*>(event);
        const bool schlicht = (taste->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (schlicht && (taste->key() == Qt::Key_Down || taste->key() == Qt::Key_Up)) {
            emit schrittGewuenscht(taste->key() == Qt::Key_Down ? 1 : -1);
            return true;
        }
        if (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) {
            const QList<AppUser> liste = treffer();
            if (auswahlVerborgen() && !liste.isEmpty())
                emit mitarbeiterGewaehlt(liste.first());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MitarbeiterListe::neuAufbauen()
{
    const bool geladen = d->konten.has_value();
    d->ladeAnzeige->setVisible(!geladen);
    d->inhalt->setVisible(geladen);
    if (!geladen)
        return;
    const VeylLocalizations& texte = veylTexts();
    const QString suche = d->suche.trimmed();
    const QList<AppUser> liste = treffer();

    d->anzahl->setVisible(!suche.isEmpty());
    d->anzahl->setText(texte.rosterEmployeeSearchCount(liste.size(), d->konten->size()));

    const bool verborgen = auswahlVerborgen();
    d->verborgen->setVisible(verborgen);
    if (verborgen) {
        const QString name = d->ausgewaehlt.displayName.value_or(d->ausgewaehlt.email);
        d->verborgen->setText(texte.rosterEmployeeSearchSelectedHidden(name));
    }

    // The rows are made anew: each follows one employee's day live, and a
    // row for an account no longer shown must end its subscription.
    auto* zeilen = new QWidget();
    auto* spalte = new QVBoxLayout(zeilen);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(2);
    if (liste.isEmpty()) {
        auto* leer = new QWidget(zeilen);
        leer->setObjectName(QStringLiteral("mitarbeiterSucheLeer"));
        auto* leerSpalte = new QVBoxLayout(leer);
        auto* symbol = new QLabel(leer);
        symbol->setPixmap(
            VeylIcons::pixmap(QStringLiteral("person_search"), palette().color(QPalette::PlaceholderText), 40));
        leerSpalte->addWidget(symbol, 0, Qt::AlignHCenter);
        QLabel* text = VeylStyle::label(texte.rosterEmployeeSearchEmpty(suche), "bodyMedium", leer);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignHCenter);
        leerSpalte->addWidget(text);
        QPushButton* zurueck = VeylStyle::textButton(texte.rosterEmployeeSearchReset(), leer);
        zurueck->setObjectName(QStringLiteral("mitarbeiterSucheZuruecksetzen"));
        zurueck->setIcon(VeylIcons::icon(QStringLiteral("close"), palette().color(QPalette::ButtonText), 18));
        connect(zurueck, &QPushButton::clicked, this, [this] { sucheLeeren(); });
        leerSpalte->addWidget(zurueck, 0, Qt::AlignHCenter);
        spalte->addWidget(leer);
    } else {
        for (const AppUser& konto : liste) {
            const AppUser kopie = konto;
            auto* zeile = new roster_admin::UserListItem(
                d->daten, konto, konto.id == d->ausgewaehlt.id, d->tag,
                [this, kopie] { emit mitarbeiterGewaehlt(kopie); }, zeilen);
            spalte->addWidget(zeile);
        }
    }
    spalte->addStretch(1);
    // The old rows go once control is back in the event loop: a tap on a row
    // that leads to a new selection arrives here while that row still runs.
    if (QWidget* alt = d->scroll->takeWidget())
        alt->deleteLater();
    d->scroll->setWidget(zeilen);
    d->zeilen = zeilen;
}

} // namespace veyl::legacy::month_editor
