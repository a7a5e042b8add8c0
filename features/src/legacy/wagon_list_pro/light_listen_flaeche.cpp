#include "light_listen_flaeche.h"

#include "light_wagen_aktionen.h"
#include "light_wagen_regeln.h"
#include "listen_leisten.h"
#include "sortier_wagen_karte.h"
#include "sortierbare_liste.h"
#include "wagen_bremsrechnung.h"
#include "wagen_sortierung.h"
#include "wagenliste_dialoge.h"
#include "wagon_list_item.h"
#include "wagon_list_light_state.h"
#include "wagon_table_view.h"

#include "async/veyl_detach.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_colors.h"
#include "value/veyl_value.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <memory>

namespace veyl::legacy::wagon_list_pro {

namespace {

QString llfText(const char* text)
{
    return QString::fromUtf8(text);
}

QLabel* llfGrau(const QString& text, const char* stil, QWidget* parent)
{
    QLabel* label = VeylStyle::label(text, stil, parent);
    VeylStyle::setTone(label, "muted");
    return label;
}

} // namespace

// --- The remark dialog ----------------------------------------------------------------------

LightBemerkungDialog::LightBemerkungDialog(int position, const QString& wagennummer, const QString& text,
                                           QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("LightBemerkungDialog"));
    setWindowTitle(llfText("Bemerkung für Wagen ") + QString::number(position));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(24, 20, 24, 16);
    spalte->setSpacing(0);
    QLabel* titel = VeylStyle::label(windowTitle(), "titleLarge", this);
    titel->setObjectName(QStringLiteral("titel"));
    spalte->addWidget(titel);
    spalte->addSpacing(8);
    QLabel* nummer = llfGrau(llfText("Wagennummer: ") + wagennummer, "bodySmall", this);
    nummer->setObjectName(QStringLiteral("wagennummer"));
    QFont klein = nummer->font();
    klein.setPixelSize(12);
    nummer->setFont(klein);
    spalte->addWidget(nummer);
    spalte->addSpacing(16);
    spalte->addWidget(VeylStyle::label(llfText("Bemerkung / RID / Gefahrgut"), "labelMedium", this));
    spalte->addSpacing(4);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("bemerkung"));
    m_text->setPlainText(text);
    m_text->setPlaceholderText(llfText("z.B. Handbremse defekt"));
    m_text->setTabChangesFocus(true);
    m_text->setFixedHeight(m_text->fontMetrics().lineSpacing() * 3 + 16);
    m_text->setMinimumWidth(360);
    spalte->addWidget(m_text);
    spalte->addSpacing(4);
    QLabel* hilfe = llfGrau(llfText("Erscheint in der Spalte 'Sonstiges/RID'"), "labelSmall", this);
    hilfe->setObjectName(QStringLiteral("hilfe"));
    spalte->addWidget(hilfe);
    spalte->addSpacing(16);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    QPushButton* abbrechen = VeylStyle::textButton(llfText("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    connect(abbrechen, &QAbstractButton::clicked, this, &QDialog::reject);
    QPushButton* speichern = VeylStyle::filledButton(llfText("Speichern"), this);
    speichern->setObjectName(QStringLiteral("speichern"));
    connect(speichern, &QAbstractButton::clicked, this, &QDialog::accept);
    knoepfe->addWidget(abbrechen);
    knoepfe->addWidget(speichern);
    spalte->addLayout(knoepfe);
    m_text->setFocus();
}

std::optional<QString> LightBemerkungDialog::ergebnis() const
{
    if (result() != QDialog::Accepted)
        return std::nullopt;
    return m_text->toPlainText().trimmed();
}

QCoro::Task<std::optional<QString>> LightBemerkungDialog::frage(QPointer<QWidget> context, int position,
                                                                QString wagennummer, QString text)
{
    if (!context)
        co_return std::nullopt;
    auto* dialog = new LightBemerkungDialog(position, wagennummer, text, context->window());
    // Read when the dialog closes; it is deleted after its answer.
    auto ergebnis = std::make_shared<std::optional<QString>>();
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, ergebnis] { *ergebnis = dialog->ergebnis(); });
    QCoro::Task<int> warten = dialogAntwort(dialog);
    co_await std::move(warten);
    std::optional<QString> antwort = *ergebnis;
    co_return antwort;
}

// --- The list area --------------------------------------------------------------------------

LightListenFlaeche::LightListenFlaeche(WagonListLightScreenState& zustand, LightWagenAktionen& aktionen,
                                       QWidget* parent)
    : QWidget(parent), m_z(zustand), m_aktionen(aktionen)
{
    setObjectName(QStringLiteral("lightListenFlaeche"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);

    m_leer = new QWidget(this);
    m_leer->setObjectName(QStringLiteral("leereListe"));
    leerBauen();
    spalte->addWidget(m_leer);

    m_karten = new QWidget(this);
    m_karten->setObjectName(QStringLiteral("wagenKarten"));
    m_kartenSpalte = new QVBoxLayout(m_karten);
    m_kartenSpalte->setContentsMargins(0, 0, 0, 0);
    m_kartenSpalte->setSpacing(6);
    spalte->addWidget(m_karten);

    WagonTableView::Aktionen t;
    t.bearbeiten = [this](int i) {
        if (m_aktionen.umgebung().detailseite)
            m_aktionen.umgebung().detailseite(i);
    };
    t.details = t.bearbeiten;
    t.langDruecken = [this](int i) { detach(m_aktionen.showCopyOptionsDialog(i), this, QStringLiteral("Kopieren")); };
    t.loeschen = [this](int i) {
        if (m_aktionen.umgebung().loeschen)
            m_aktionen.umgebung().loeschen(i);
    };
    t.bremse = [this](int i) { m_aktionen.bremseAn(i, QStringLiteral("TOGGLE")); };
    t.schadprotokoll = [this](int i) { m_aktionen.navigateToDamageProtocolLight(i); };
    auto* tabellenRand = new QWidget(this);
    tabellenRand->setObjectName(QStringLiteral("tabellenRand"));
    auto* tabellenSpalte = new QVBoxLayout(tabellenRand);
    tabellenSpalte->setContentsMargins(8, 0, 8, 0);
    m_tabelle = new WagonTableView({}, {}, QString(), std::nullopt, std::move(t), tabellenRand);
    tabellenSpalte->addWidget(m_tabelle);
    spalte->addWidget(tabellenRand);

    // The sort list stands where the screen puts it; it goes with the area.
    m_sortierSeite = new QWidget;
    m_sortierSeite->setObjectName(QStringLiteral("sortierSeite"));
    connect(this, &QObject::destroyed, m_sortierSeite.data(), &QObject::deleteLater);
    auto* sortSpalte = new QVBoxLayout(m_sortierSeite);
    sortSpalte->setContentsMargins(0, 0, 0, 0);
    sortSpalte->setSpacing(0);
    m_sortier = new SortierbareListe(
        [](SortierbareListe::Schluessel) -> QWidget* {
            auto* zeile = new QWidget;
            zeile->setObjectName(QStringLiteral("sortierZeile"));
            auto* zeilenSpalte = new QVBoxLayout(zeile);
            zeilenSpalte->setContentsMargins(0, 0, 0, 0);
            zeilenSpalte->setSpacing(4);
            return zeile;
        },
        [this](SortierbareListe::Schluessel, QWidget* zeile, int platz) { sortierZeileAktualisieren(zeile, platz); },
        m_sortierSeite);
    m_sortier->setObjectName(QStringLiteral("sortierListe"));
    m_sortier->setRaender(4, 80);
    m_sortier->setAbstand(6);
    connect(m_sortier, &SortierbareListe::verschoben, this, [this](int alt, int neu) {
        m_aktionen.onReorderLight(alt, neu);
    });
    sortSpalte->addWidget(m_sortier, 1);
    m_sortierSeite->installEventFilter(this);

    m_leer->hide();
    m_karten->hide();
    tabellenRand->hide();
}

LightListenFlaeche::~LightListenFlaeche()
{
    if (m_sortierSeite && !m_sortierSeite->parent())
        delete m_sortierSeite;
}

bool LightListenFlaeche::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_sortierSeite && event->type() == QEvent::Resize && m_pfeile)
        m_pfeile->move(m_sortierSeite->width() - m_pfeile->width() - 16,
                       m_sortierSeite->height() - m_pfeile->height() - 16);
    if (watched == (m_rolle ? m_rolle->viewport() : nullptr) && event->type() == QEvent::Resize)
        kartenNachlegen();
    return QWidget::eventFilter(watched, event);
}

void LightListenFlaeche::rolleSuchen()
{
    if (m_rolle)
        return;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* rolle = qobject_cast<QScrollArea*>(w)) {
            m_rolle = rolle;
            connect(rolle->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { kartenNachlegen(); });
            rolle->viewport()->installEventFilter(this);
            return;
        }
}

LightListenFlaeche::Form LightListenFlaeche::formFuer(const WagonListLightScreenState& z)
{
    if (z.isSortingActive())
        return Form::sortierung;
    if (z.wagonList.isEmpty())
        return z.isBusy ? Form::nichts : Form::leer;
    return z.tabellenAnsicht ? Form::tabelle : Form::karten;
}

void LightListenFlaeche::aufbauen()
{
    rolleSuchen();
    m_form = formFuer(m_z);
    if (m_form != Form::karten)
        kartenLeeren();
    m_leer->setVisible(m_form == Form::leer);
    m_karten->setVisible(m_form == Form::karten);
    m_tabelle->parentWidget()->setVisible(m_form == Form::tabelle);
    switch (m_form) {
    case Form::nichts:
    case Form::leer:
        break;
    case Form::karten:
        kartenBauen();
        break;
    case Form::tabelle:
        tabelleBauen();
        break;
    case Form::sortierung:
        sortierBauen();
        break;
    }
    pfeileBauen();
}

void LightListenFlaeche::leerBauen()
{
    auto* spalte = new QVBoxLayout(m_leer);
    spalte->setContentsMargins(16, 48, 16, 48);
    spalte->setSpacing(0);
    auto* zug = new VeylIconView(QStringLiteral("train"), 40, m_leer);
    zug->setColorPicker([](const VeylColors& farben) { return farben.textMuted; });
    spalte->addWidget(zug, 0, Qt::AlignHCenter);
    spalte->addSpacing(16);
    QLabel* text = llfGrau(llfText("Noch keine Wagen hinzugefügt."), "bodyMedium", m_leer);
    text->setObjectName(QStringLiteral("leerText"));
    text->setAlignment(Qt::AlignCenter);
    spalte->addWidget(text);
}

void LightListenFlaeche::kartenLeeren()
{
    while (m_kartenSpalte->count() > 0) {
        QLayoutItem* eintrag = m_kartenSpalte->takeAt(0);
        if (QWidget* alt = eintrag->widget()) {
            alt->hide();
            alt->deleteLater();
        }
        delete eintrag;
    }
    m_kartenGebaut = 0;
}

void LightListenFlaeche::kartenBauen()
{
    kartenLeeren();
    // Computed once per rebuild, not per card.
    m_kartenOhne = WagenBremsrechnung::ohneUmstellgewicht(m_z.wagen(), m_z.cache);
    m_kartenStellungen = LightWagenRegeln::stellungen(m_z.wagen(), m_z.bremsstellung);
    kartenNachlegen();
}

void LightListenFlaeche::kartenNachlegen()
{
    if (m_form != Form::karten)
        return;
    const int n = int(m_z.wagonList.size());
    while (m_kartenGebaut < n) {
        // Cards down to one screen below the visible part of the scrolling
        // page; the rest waits until the page is scrolled there. Without
        // such a page every card is made.
        if (m_rolle && m_kartenGebaut > 0) {
            const int oben = m_karten->mapTo(m_rolle->widget(), QPoint(0, 0)).y();
            const int bedarf = m_rolle->verticalScrollBar()->value() + 2 * m_rolle->viewport()->height() - oben;
            if (m_kartenSpalte->sizeHint().height() >= bedarf)
                break;
        }
        kartenSchritt(std::min(n, m_kartenGebaut + kKartenSchritt));
    }
}

void LightListenFlaeche::kartenSchritt(int ziel)
{
    QWidget* inhalt = m_karten;
    for (int i = m_kartenGebaut; i < ziel; ++i) {
        const WagenSatz satz = m_z.wagonList.at(i);
        if (!satz)
            continue;
        const auto stamm = m_z.cache.constFind(LightWagenRegeln::nummerVon(*satz));
        QPointer<LightListenFlaeche> selbst(this);
        // The actions find their wagon by its record, wherever it stands.
        const auto platz = [selbst, satz]() -> int {
            return selbst ? int(selbst->m_z.wagonList.indexOf(satz)) : -1;
        };
        const auto details = [selbst, platz] {
            const int p = platz();
            if (selbst && p >= 0 && selbst->m_aktionen.umgebung().detailseite)
                selbst->m_aktionen.umgebung().detailseite(p);
        };
        WagonListItem::Aktionen a;
        a.tippen = details;
        a.details = details;
        a.bearbeiten = details;
        a.langDruecken = [selbst, platz] {
            const int p = platz();
            if (selbst && p >= 0)
                detach(selbst->m_aktionen.showCopyOptionsDialog(p), selbst, QStringLiteral("Kopieren"));
        };
        a.loeschen = [selbst, platz] {
            const int p = platz();
            if (selbst && p >= 0 && selbst->m_aktionen.umgebung().loeschen)
                selbst->m_aktionen.umgebung().loeschen(p);
        };
        a.bemerkung = [selbst, platz] {
            const int p = platz();
            if (selbst && p >= 0)
                detach(selbst->m_aktionen.showRemarkDialog(p), selbst, QStringLiteral("Bemerkung"));
        };
        a.schadprotokoll = [selbst, platz] {
            const int p = platz();
            if (selbst && p >= 0)
                selbst->m_aktionen.navigateToDamageProtocolLight(p);
        };
        a.bremse = [selbst, satz](const QString& modus) {
            if (selbst)
                selbst->m_aktionen.bremseAmWagen(satz, modus);
        };
        auto* karte = new WagonListItem(*satz, i, false, m_z.bremsstellung.has_value(),
                                        stamm == m_z.cache.constEnd() ? nullptr : &*stamm,
                                        m_kartenStellungen.value(i), std::move(a), inhalt);
        // The card keeps its own object name: its frame and ground are styled by it.
        // The card belongs to its record, not to its place.
        karte->setProperty("wagen", QVariant::fromValue(quintptr(satz.get())));
        m_kartenSpalte->addWidget(karte);
        // Shown now, so that the column's height counts it before the next step.
        karte->show();
        if (m_kartenOhne.contains(i)) {
            auto* hinweis = new LastwechselHinweis(std::nullopt, details, inhalt);
            hinweis->setObjectName(QStringLiteral("lastwechsel_%1").arg(i));
            m_kartenSpalte->addWidget(hinweis);
            hinweis->show();
        }
    }
    m_kartenGebaut = ziel;
}

void LightListenFlaeche::tabelleBauen()
{
    QHash<QString, VeylMap> stamm;
    for (auto it = m_z.cache.cbegin(); it != m_z.cache.cend(); ++it)
        stamm.insert(it.key(), it.value());
    m_tabelle->setzen(m_z.wagen(), std::move(stamm), m_z.bremsstellung.value_or(QString()), std::nullopt);
    // The table scrolls on its own inside the page: up to twelve rows high.
    m_tabelle->setMinimumHeight(WagonTableView::kZeilenHoehe * int(std::min<qsizetype>(m_z.wagonList.size(), 12)) + 64);
}

// --- Sort mode ------------------------------------------------------------------------------

void LightListenFlaeche::sortierBauen()
{
    QList<SortierbareListe::Schluessel> schluessel;
    for (const WagenSatz& satz : std::as_const(m_z.wagonList))
        if (satz)
            schluessel.append(satz.get());
    m_sortOhne = WagenBremsrechnung::ohneUmstellgewicht(m_z.wagen(), m_z.cache);
    m_sortFalsch = m_z.sortierung().falschePositionen();
    m_sortier->setzen(schluessel);
}

void LightListenFlaeche::sortierZeileAktualisieren(QWidget* zeile, int platz)
{
    if (platz < 0 || platz >= m_z.wagonList.size())
        return;
    const WagenSatz satz = m_z.wagonList.at(platz);
    const bool markiert = satz && satz == m_z.sortierung().markiert();
    const bool hinweis = m_sortOhne.contains(platz);
    const QString versand = m_z.text(LightText::Versand);
    const QString ziel = m_z.text(LightText::Bestimmung);
    const QString stand = QStringLiteral("%1/%2/%3/%4/")
                              .arg(platz)
                              .arg(m_sortFalsch.contains(platz))
                              .arg(markiert)
                              .arg(hinweis)
                          + versand + u'>' + ziel;
    if (zeile->property("stand").toString() == stand && !zeile->findChildren<QWidget*>().isEmpty())
        return;
    zeile->setProperty("stand", stand);

    QPointer<LightListenFlaeche> selbst(this);
    const bool falsch = m_sortFalsch.contains(platz);
    sortierZeileErneuern(zeile, [&](QVBoxLayout* spalte) {
        spalte->addWidget(new SortierWagenKarte(
            satz, platz, m_z.sortierung(), falsch,
            [selbst] {
                if (selbst)
                    emit selbst->m_z.neuAufbauen();
            },
            versand, ziel, {}, zeile));
        if (hinweis)
            spalte->addWidget(new LastwechselHinweis(std::nullopt, [selbst, satz] {
                if (!selbst)
                    return;
                const int p = int(selbst->m_z.wagonList.indexOf(satz));
                if (p >= 0 && selbst->m_aktionen.umgebung().detailseite)
                    selbst->m_aktionen.umgebung().detailseite(p);
            }, zeile));
    });
}

void LightListenFlaeche::pfeileBauen()
{
    delete m_pfeile;
    m_pfeile = nullptr;
    if (m_form != Form::sortierung || !m_sortierSeite)
        return;
    QPointer<LightListenFlaeche> selbst(this);
    m_pfeile = schiebePfeile(m_sortierSeite, m_z.sortierung(), [selbst](int schritt) {
        if (selbst)
            selbst->m_aktionen.markiertenSchieben(schritt);
    });
    if (m_pfeile) {
        m_pfeile->setParent(m_sortierSeite);
        m_pfeile->adjustSize();
        m_pfeile->move(m_sortierSeite->width() - m_pfeile->width() - 16,
                       m_sortierSeite->height() - m_pfeile->height() - 16);
        m_pfeile->show();
        m_pfeile->raise();
    }
}

QWidget* LightListenFlaeche::sortierKopfleiste(QWidget* parent)
{
    QPointer<LightListenFlaeche> selbst(this);
    const bool rueckgaengig = m_z.sortierung().kannRueckgaengig();
    const bool umkehren = m_z.wagonList.size() >= 2;
    std::function<void()> zurueck;
    if (rueckgaengig)
        zurueck = [selbst] {
            if (selbst)
                selbst->m_aktionen.undoLastReorder();
        };
    std::function<void()> umdrehen;
    if (umkehren)
        umdrehen = [selbst] {
            if (selbst)
                selbst->m_aktionen.reverseWagonList();
        };
    return wagon_list_pro::sortierKopfleiste(
        parent,
        [selbst] {
            if (selbst)
                selbst->m_aktionen.sortierenUmschalten(false);
        },
        std::move(zurueck), std::move(umdrehen));
}

} // namespace veyl::legacy::wagon_list_pro
