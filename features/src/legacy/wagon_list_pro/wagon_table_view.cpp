#include "wagon_table_view.h"

#include "wagenzug_summen.h"
#include "wagon_completeness.h"
#include "wagon_format_utils.h"
#include "wagon_view_parts.h"
#include "wagon_summary_bar.h"

#include "legacy/compat/desktop_components.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_widgets.h"
#include "number/veyl_number.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_fonts.h"
#include "tokens/veyl_icons.h"
#include "value/veyl_value.h"

#include <QFrame>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace veyl::legacy::wagon_list_pro {
namespace {

constexpr int kTvRolleSpalte = Qt::UserRole + 1;

double tvZahl(const VeylMap& wagen, const char* key)
{
    return WagonFormat::safeDouble(wagen.value(QString::fromUtf8(key)));
}

QString tvText(const VeylMap& wagen, const char* key)
{
    return wagen.value(QString::fromUtf8(key)).textForm().value_or(QString());
}

bool tvIstZahl(WagenSpalte s)
{
    switch (s) {
    case WagenSpalte::luep:
    case WagenSpalte::leer:
    case WagenSpalte::ladung:
    case WagenSpalte::gesamt:
    case WagenSpalte::fstbKn:
    case WagenSpalte::maxLadung:
        return true;
    default:
        return false;
    }
}

bool tvLinksBuendig(WagenSpalte s)
{
    return s == WagenSpalte::bemerkung || s == WagenSpalte::halter;
}

QColor tvZeilenFarbe(ZeilenFarbe f, const VeylColors& vc)
{
    switch (f) {
    case ZeilenFarbe::gerade:
        return vc.surfaceRaised;
    case ZeilenFarbe::ungerade: {
        // The text colour at 4 % over the surface.
        const QColor& a = vc.surfaceRaised;
        const QColor& b = vc.text;
        const double t = 0.04;
        return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                                a.blueF() + (b.blueF() - a.blueF()) * t);
    }
    case ZeilenFarbe::hervorgehoben:
        return vc.highlight.container;
    case ZeilenFarbe::schaden:
        return vc.amber.container;
    case ZeilenFarbe::unvollstaendig:
        return vc.warning.container;
    case ZeilenFarbe::abgeschaltet:
        return vc.danger.container;
    }
    return vc.surfaceRaised;
}

QFont tvZellenSchrift(bool kopf, bool zahlZelle, bool fett)
{
    QFont font;
    if (kopf)
        font.setFamily(VeylFonts::family(VeylFontFamily::condensed));
    else if (zahlZelle)
        font.setFamily(VeylFonts::family(VeylFontFamily::mono));
    font.setPixelSize(11);
    font.setBold(kopf || fett);
    font.setLetterSpacing(QFont::AbsoluteSpacing, kopf ? 0.4 : 0);
    return font;
}

// Draws a text of at most two lines, cut with an ellipsis, in the rect.
void tvZweiZeilen(QPainter& p, const QRectF& r, const QString& inhalt, Qt::Alignment align)
{
    const QFontMetricsF fm(p.font());
    QStringList zeilen;
    QString rest = inhalt;
    while (!rest.isEmpty() && zeilen.size() < 2) {
        if (zeilen.size() == 1 || fm.horizontalAdvance(rest) <= r.width()) {
            zeilen << (fm.horizontalAdvance(rest) <= r.width() ? rest : fm.elidedText(rest, Qt::ElideRight, r.width()));
            break;
        }
        // Break at the last blank that fits, else at the last character that fits.
        int bruch = int(rest.size());
        while (bruch > 1 && fm.horizontalAdvance(rest.left(bruch)) > r.width())
            --bruch;
        const int blank = int(rest.left(bruch).lastIndexOf(QLatin1Char(' ')));
        if (blank > 0)
            bruch = blank;
        zeilen << rest.left(bruch);
        rest = rest.mid(bruch).trimmed();
    }
    p.drawText(r, int(align) | Qt::TextWordWrap, zeilen.join(QLatin1Char('\n')));
}

void tvLinien(QPainter& p, const QRect& r, const VeylColors& vc, WagenSpalte s, bool kopf)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    const double unten = kopf ? 2 : 1;
    p.fillRect(QRectF(r.left(), r.bottom() + 1 - unten, r.width(), unten), kopf ? vc.outlineStrong : vc.divider);
    const double rahmen = kopf ? 1.5 : 1;
    if (s == WagenSpalte::gesamt)
        p.fillRect(QRectF(r.right() + 1 - rahmen, r.top(), rahmen, r.height()), vc.outline);
    else
        p.fillRect(QRectF(r.right(), r.top(), 1, r.height()), vc.divider);
    if (s == WagenSpalte::leer)
        p.fillRect(QRectF(r.left(), r.top(), rahmen, r.height()), vc.outline);
    p.restore();
}

// Paints the data cells after the cell rules of the table.
class ZellenMaler : public QStyledItemDelegate {
public:
    ZellenMaler(const WagenTabellenModell* modell, QObject* parent) : QStyledItemDelegate(parent), m_modell(modell) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto* widget = option.widget;
        const VeylColors vc = VeylContext::veylColors(widget);
        const VeylColorScheme scheme = VeylContext::colors(widget);
        const WagenSpalte s = m_modell->spalte(index.column());
        const WagenTabellenZeile& z = m_modell->tabelle().zeilen.at(index.row());
        const QRect r = option.rect;
        p->save();
        p->fillRect(r, tvZeilenFarbe(z.farbe, vc));
        tvLinien(*p, r, vc, s, false);
        const QRectF innen = QRectF(r).adjusted(6, 0, -6, 0);
        if (s == WagenSpalte::status) {
            status(*p, innen, z, vc);
        } else if (s == WagenSpalte::menue) {
            VeylIcons::paint(*p, QRectF(r.center().x() - 9, r.center().y() - 9, 18, 18), QStringLiteral("more_vert"),
                             vc.textMuted, 18);
        } else {
            QColor farbe = vc.text;
            bool fett = false;
            switch (s) {
            case WagenSpalte::nr:
                farbe = vc.textMuted;
                break;
            case WagenSpalte::wagennummer:
                farbe = scheme.primary;
                fett = true;
                break;
            case WagenSpalte::leer:
                farbe = vc.textMuted;
                break;
            case WagenSpalte::ladung:
                farbe = vc.deepTeal.base;
                break;
            case WagenSpalte::gesamt:
                fett = true;
                break;
            case WagenSpalte::p:
                fett = true;
                if (z.pRot)
                    farbe = vc.danger.base;
                break;
            case WagenSpalte::g:
                fett = true;
                farbe = vc.violet.base;
                break;
            default:
                break;
            }
            p->setFont(tvZellenSchrift(false, tvIstZahl(s), fett));
            p->setPen(farbe);
            const Qt::Alignment waagrecht =
                tvIstZahl(s) ? Qt::AlignRight : tvLinksBuendig(s) ? Qt::AlignLeft : Qt::AlignHCenter;
            tvZweiZeilen(*p, innen, z.text(s), waagrecht | Qt::AlignVCenter);
        }
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return QSize(40, WagonTableView::kZeilenHoehe);
    }

private:
    static void status(QPainter& p, const QRectF& r, const WagenTabellenZeile& z, const VeylColors& vc)
    {
        QList<std::pair<QString, std::pair<QColor, int>>> symbole;
        if (z.abgeschaltet)
            symbole.append({QStringLiteral("block"), {vc.danger.base, 14}});
        if (z.schaden)
            symbole.append({QStringLiteral("build"), {vc.amber.base, 14}});
        if (!z.fehlend.isEmpty())
            symbole.append({QStringLiteral("edit_note"), {vc.warning.base, 15}});
        if (z.ueberladen())
            symbole.append({QStringLiteral("warning"), {vc.danger.base, 14}});
        const double symbolHoehe = symbole.isEmpty() ? 0 : 15;
        double hoehe = symbolHoehe;
        QFont font;
        font.setPixelSize(9);
        font.setBold(true);
        const QFontMetricsF fm(font);
        if (z.maxLadung > 0)
            hoehe += fm.height() + 2 + 3 + 4;
        double y = r.center().y() - hoehe / 2;
        if (z.maxLadung > 0) {
            p.setFont(font);
            p.setPen(z.ueberladen() ? vc.danger.base : vc.text);
            p.drawText(QRectF(r.left(), y, r.width(), fm.height()), Qt::AlignCenter,
                       VeylNumber::formatFixed(0, z.auslastung * 100) + QStringLiteral("%"));
            y += fm.height() + 2;
            const QRectF bar(r.center().x() - 22.5, y, 45, 3);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(vc.surfaceSunken);
            p.drawRoundedRect(bar, 2, 2);
            const double anteil = std::clamp(z.auslastung, 0.0, 1.0);
            if (anteil > 0) {
                p.setBrush(z.ueberladen() ? vc.danger.base : vc.success.base);
                p.drawRoundedRect(QRectF(bar.left(), bar.top(), bar.width() * anteil, bar.height()), 2, 2);
            }
            y += 3 + 4;
        }
        double breite = 0;
        for (const auto& s : symbole)
            breite += s.second.second + 4;
        double x = r.center().x() - breite / 2;
        for (const auto& s : symbole) {
            x += 2;
            VeylIcons::paint(p, QRectF(x, y, s.second.second, s.second.second), s.first, s.second.first,
                             s.second.second);
            x += s.second.second + 2;
        }
    }

    const WagenTabellenModell* m_modell;
};

// The header strip: surface-variant cells, the condensed bold titles, the
// strong bottom line and the framed weight columns; the last cell holds the
// arrows that show or hide the extra columns.
class KopfLeiste : public QHeaderView {
public:
    KopfLeiste(const WagenTabellenModell* modell, QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent), m_modell(modell)
    {
        setSectionResizeMode(QHeaderView::Fixed);
        setSectionsClickable(true);
        setHighlightSections(false);
        setFixedHeight(WagonTableView::kZeilenHoehe);
        setMouseTracking(true);
    }

protected:
    void paintSection(QPainter* p, const QRect& r, int logical) const override
    {
        if (!r.isValid())
            return;
        const VeylColors vc = VeylContext::veylColors(this);
        const WagenSpalte s = m_modell->spalte(logical);
        p->save();
        p->fillRect(r, vc.surfaceSunken);
        tvLinien(*p, r, vc, s, true);
        if (s == WagenSpalte::menue) {
            const QString icon = m_modell->extras() ? QStringLiteral("keyboard_double_arrow_left")
                                                    : QStringLiteral("keyboard_double_arrow_right");
            VeylIcons::paint(*p, QRectF(r.center().x() - 10, r.center().y() - 10, 20, 20), icon,
                             VeylContext::colors(this).primary, 20);
        } else {
            p->setFont(tvZellenSchrift(true, false, true));
            p->setPen(vc.text);
            tvZweiZeilen(*p, QRectF(r).adjusted(6, 0, -6, 0), WagenTabelle::titel(s),
                       (tvLinksBuendig(s) ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
        }
        p->restore();
    }

private:
    const WagenTabellenModell* m_modell;
};

QTableView* tvNeueTabelle(WagenTabellenModell* modell, QWidget* parent)
{
    auto* t = new QTableView(parent);
    t->setModel(modell);
    t->setItemDelegate(new ZellenMaler(modell, t));
    t->setShowGrid(false);
    t->setFrameShape(QFrame::NoFrame);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setFocusPolicy(Qt::NoFocus);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    t->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    t->setWordWrap(true);
    t->verticalHeader()->hide();
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->verticalHeader()->setDefaultSectionSize(WagonTableView::kZeilenHoehe);
    t->verticalHeader()->setMinimumSectionSize(WagonTableView::kZeilenHoehe);
    t->setHorizontalHeader(new KopfLeiste(modell, t));
    t->setMouseTracking(true);
    return t;
}

} // namespace

// --- rows -------------------------------------------------------------------------

QString WagenTabellenZeile::fehlendHinweis() const
{
    if (fehlend.isEmpty())
        return {};
    return QStringLiteral("Zum Ergänzen antippen. Es fehlt:\n• ") + fehlend.join(QStringLiteral("\n• "));
}

QString WagenTabelle::titel(WagenSpalte s)
{
    switch (s) {
    case WagenSpalte::nr: return QStringLiteral("Nr.");
    case WagenSpalte::wagennummer: return QStringLiteral("Wagennummer");
    case WagenSpalte::gattung: return QStringLiteral("Gat.");
    case WagenSpalte::achsen: return QStringLiteral("Ach");
    case WagenSpalte::luep: return QStringLiteral("LüP");
    case WagenSpalte::leer: return QStringLiteral("Leer");
    case WagenSpalte::ladung: return QStringLiteral("Ldg.");
    case WagenSpalte::gesamt: return QStringLiteral("Ges.");
    case WagenSpalte::p: return QStringLiteral("P");
    case WagenSpalte::g: return QStringLiteral("G");
    case WagenSpalte::bemerkung: return QStringLiteral("Bemerkung / RID");
    case WagenSpalte::sohle: return QStringLiteral("Sohle");
    case WagenSpalte::fstbArt: return QStringLiteral("Fstb. Art");
    case WagenSpalte::fstbKn: return QStringLiteral("Fstb (kN)");
    case WagenSpalte::halter: return QStringLiteral("Halter");
    case WagenSpalte::maxLadung: return QStringLiteral("Max Ldg.");
    case WagenSpalte::revision: return QStringLiteral("Nächste Rev.");
    case WagenSpalte::status: return QStringLiteral("Ladung / Status");
    case WagenSpalte::menue: return QString();
    }
    return {};
}

int WagenTabelle::breite(WagenSpalte s, int bemerkungBreite)
{
    switch (s) {
    case WagenSpalte::nr: return 40;
    case WagenSpalte::wagennummer: return 115;
    case WagenSpalte::gattung: return 55;
    case WagenSpalte::achsen: return 40;
    case WagenSpalte::luep: return 45;
    case WagenSpalte::leer: return 45;
    case WagenSpalte::ladung: return 45;
    case WagenSpalte::gesamt: return 50;
    case WagenSpalte::p: return 45;
    case WagenSpalte::g: return 45;
    case WagenSpalte::bemerkung: return bemerkungBreite;
    case WagenSpalte::sohle: return 40;
    case WagenSpalte::fstbArt: return 60;
    case WagenSpalte::fstbKn: return 50;
    case WagenSpalte::halter: return 100;
    case WagenSpalte::maxLadung: return 50;
    case WagenSpalte::revision: return 80;
    case WagenSpalte::status: return 90;
    case WagenSpalte::menue: return 40;
    }
    return 40;
}

bool WagenTabelle::istExtra(WagenSpalte s)
{
    return s >= WagenSpalte::sohle && s <= WagenSpalte::revision;
}

QList<WagenSpalte> WagenTabelle::spalten(bool extras)
{
    QList<WagenSpalte> result;
    for (int i = int(WagenSpalte::nr); i <= int(WagenSpalte::menue); ++i)
        if (extras || !istExtra(WagenSpalte(i)))
            result << WagenSpalte(i);
    return result;
}

WagenTabelle WagenTabelle::aus(const QList<VeylMap>& wagen, const QHash<QString, VeylMap>& stammdaten,
                               const QString& bremsstellung, std::optional<int> hervorgehoben)
{
    WagenTabelle t;
    const QStringList stellungen = WagenzugSummen::aus(wagen, bremsstellung).stellungenText();
    double breite = 140;
    for (int i = 0; i < wagen.size(); ++i) {
        const VeylMap& w = wagen[i];
        WagenTabellenZeile z;
        const bool aus = w.value(QStringLiteral("isBrakeCutOff")).isTrue();
        const double leer = tvZahl(w, "Leergewicht");
        const double ladung = tvZahl(w, "Gewicht Ladung");
        const double brems = aus ? 0 : tvZahl(w, "Bremsgewicht (berechnet)");
        const QString stellung = aus ? QStringLiteral("-") : stellungen.value(i);
        double maxLadung = tvZahl(w, "Max Ladung");
        const QString nummer11 = tvText(w, "Wagennummer_RAW_11_DIGIT");
        if (maxLadung == 0 && !nummer11.isEmpty() && stammdaten.contains(nummer11))
            maxLadung = tvZahl(stammdaten.value(nummer11), "Max Ladung");
        const QString ziel = tvText(w, "Bestimmungsbahnhof Kürzel");
        const QString gefahrgut = tvText(w, "Sonstiges RID").remove(QStringLiteral("UN "));
        breite = std::max(breite, gefahrgut.size() * 7.2 + 20);

        z.texte[WagenSpalte::nr] = QString::number(i + 1);
        z.texte[WagenSpalte::wagennummer] =
            w.value(QStringLiteral("Wagennummer")).textForm().value_or(QStringLiteral("?"));
        z.texte[WagenSpalte::gattung] = tvText(w, "Gattung");
        z.texte[WagenSpalte::achsen] = w.value(QStringLiteral("Achsen")).textForm().value_or(QStringLiteral("4"));
        z.texte[WagenSpalte::luep] = WagonSummary::fmt(tvZahl(w, "LüP"));
        z.texte[WagenSpalte::leer] = WagonSummary::fmt(leer);
        z.texte[WagenSpalte::ladung] = WagonSummary::fmt(ladung);
        z.texte[WagenSpalte::gesamt] = WagonSummary::fmt(leer + ladung);
        if (stellung == QLatin1String("P") || stellung == QLatin1String("-"))
            z.texte[WagenSpalte::p] = WagonSummary::fmt(brems);
        if (stellung == QLatin1String("G"))
            z.texte[WagenSpalte::g] = WagonSummary::fmt(brems);
        z.pRot = aus;
        z.texte[WagenSpalte::bemerkung] =
            (ziel.trimmed().isEmpty() ? QString() : QStringLiteral("→ ") + ziel + QStringLiteral("  ")) + gefahrgut;
        z.texte[WagenSpalte::sohle] = tvText(w, "Bremssohle");
        z.texte[WagenSpalte::fstbArt] = tvText(w, "Fstb.");
        z.texte[WagenSpalte::fstbKn] = WagonSummary::fmt(tvZahl(w, "Feststellbremse kN"));
        z.texte[WagenSpalte::halter] = tvText(w, "Halter");
        z.texte[WagenSpalte::maxLadung] = WagonSummary::fmt(maxLadung);
        z.texte[WagenSpalte::revision] = tvText(w, "Datum Revision");

        z.abgeschaltet = aus;
        z.schaden = !tvText(w, "Schadcodes").isEmpty();
        z.fehlend = WagonVollstaendigkeit::fehlendeFelder(w);
        z.maxLadung = maxLadung;
        z.auslastung = maxLadung > 0 ? ladung / maxLadung : 0;

        z.farbe = i % 2 == 0 ? ZeilenFarbe::gerade : ZeilenFarbe::ungerade;
        if (hervorgehoben == i)
            z.farbe = ZeilenFarbe::hervorgehoben;
        if (z.schaden)
            z.farbe = ZeilenFarbe::schaden;
        if (!z.fehlend.isEmpty())
            z.farbe = ZeilenFarbe::unvollstaendig;
        if (aus)
            z.farbe = ZeilenFarbe::abgeschaltet;
        t.zeilen << z;
    }
    t.bemerkungBreite = int(std::min(breite, 400.0));
    return t;
}

// --- model --------------------------------------------------------------------------

void WagenTabellenModell::setzen(WagenTabelle tabelle, bool extras)
{
    beginResetModel();
    m_tabelle = std::move(tabelle);
    m_extras = extras;
    m_spalten = WagenTabelle::spalten(extras);
    endResetModel();
}

int WagenTabellenModell::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_tabelle.zeilen.size());
}

int WagenTabellenModell::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_spalten.size());
}

QVariant WagenTabellenModell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_tabelle.zeilen.size() || index.column() >= m_spalten.size())
        return {};
    const WagenTabellenZeile& z = m_tabelle.zeilen.at(index.row());
    const WagenSpalte s = m_spalten.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return z.text(s);
    case Qt::ToolTipRole:
        if (s == WagenSpalte::status)
            return z.fehlendHinweis().isEmpty() ? QVariant() : QVariant(z.fehlendHinweis());
        return {};
    case kTvRolleSpalte:
        return int(s);
    default:
        return {};
    }
}

QVariant WagenTabellenModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_spalten.size())
        return {};
    const WagenSpalte s = m_spalten.at(section);
    if (role == Qt::DisplayRole)
        return WagenTabelle::titel(s);
    if (role == Qt::ToolTipRole && s == WagenSpalte::menue)
        return m_extras ? QStringLiteral("Zusatzspalten ausblenden") : QStringLiteral("Zusatzspalten einblenden");
    return {};
}

// --- the view -----------------------------------------------------------------------

WagonTableView::WagonTableView(QList<VeylMap> wagen, QHash<QString, VeylMap> stammdaten, QString bremsstellung,
                               std::optional<int> hervorgehoben, Aktionen aktionen, QWidget* parent)
    : QWidget(parent),
      m_aktionen(std::move(aktionen)),
      m_modell(new WagenTabellenModell(this)),
      m_langDruck(new QTimer(this))
{
    setObjectName(QStringLiteral("wagonTableView"));
    auto* rahmen = new QFrame;
    rahmen->setObjectName(QStringLiteral("tabellenRahmen"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->addWidget(rahmen);
    auto* innen = new QVBoxLayout(rahmen);
    innen->setContentsMargins(1, 1, 1, 1);
    m_tabelle = tvNeueTabelle(m_modell, rahmen);
    m_tabelle->setObjectName(QStringLiteral("wagenTabelle"));
    m_tabelle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_tabelle->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    innen->addWidget(m_tabelle);

    // The frozen "Nr." column: a second view of the same model over the
    // left edge, showing the first column only and following the rows.
    m_nr = tvNeueTabelle(m_modell, m_tabelle);
    m_nr->setObjectName(QStringLiteral("nrSpalte"));
    m_nr->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_nr->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_nr->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    m_nr->viewport()->installEventFilter(this);
    connect(m_tabelle->verticalScrollBar(), &QScrollBar::valueChanged, m_nr->verticalScrollBar(), &QScrollBar::setValue);
    connect(m_nr->verticalScrollBar(), &QScrollBar::valueChanged, m_tabelle->verticalScrollBar(), &QScrollBar::setValue);

    connect(m_tabelle->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (m_modell->spalte(section) == WagenSpalte::menue)
            setExtrasSichtbar(!extrasSichtbar());
    });
    m_tabelle->viewport()->installEventFilter(this);
    m_tabelle->installEventFilter(this);

    m_langDruck->setSingleShot(true);
    m_langDruck->setInterval(kLangDruckMs);
    connect(m_langDruck, &QTimer::timeout, this, [this] {
        m_langGedrueckt = true;
        rufen(m_aktionen.langDruecken, m_gedrueckteZeile);
    });

    veylOnThemeChange(this, [this, rahmen] {
        const VeylColors vc = VeylContext::veylColors(this);
        rahmen->setStyleSheet(
            QStringLiteral("QFrame#tabellenRahmen { border: 1px solid %1; border-radius: 12px; background: %2; }")
                .arg(vc.outline.name(), vc.surfaceRaised.name()));
        m_tabelle->viewport()->update();
        m_nr->viewport()->update();
    });
    setzen(std::move(wagen), std::move(stammdaten), std::move(bremsstellung), hervorgehoben);
}

WagonTableView::~WagonTableView() = default;

void WagonTableView::setzen(QList<VeylMap> wagen, QHash<QString, VeylMap> stammdaten, QString bremsstellung,
                            std::optional<int> hervorgehoben)
{
    m_wagen = std::move(wagen);
    m_stammdaten = std::move(stammdaten);
    m_bremsstellung = std::move(bremsstellung);
    m_hervorgehoben = hervorgehoben;
    const int x = m_tabelle->horizontalScrollBar()->value();
    const int y = m_tabelle->verticalScrollBar()->value();
    m_modell->setzen(WagenTabelle::aus(m_wagen, m_stammdaten, m_bremsstellung, m_hervorgehoben), m_modell->extras());
    breitenSetzen();
    m_tabelle->horizontalScrollBar()->setValue(x);
    m_tabelle->verticalScrollBar()->setValue(y);
    updateGeometry();
}

void WagonTableView::setExtrasSichtbar(bool an)
{
    m_modell->setzen(m_modell->tabelle(), an);
    breitenSetzen();
}

void WagonTableView::breitenSetzen()
{
    const int bemerkung = m_modell->tabelle().bemerkungBreite;
    for (int c = 0; c < m_modell->columnCount(); ++c) {
        const int b = WagenTabelle::breite(m_modell->spalte(c), bemerkung);
        m_tabelle->setColumnWidth(c, b);
        m_nr->setColumnWidth(c, b);
        m_nr->setColumnHidden(c, c != 0);
    }
    // The main view keeps room for the frozen column at its left edge.
    m_tabelle->setColumnHidden(0, false);
    nrPlatzieren();
}

void WagonTableView::nrPlatzieren()
{
    const int breite = WagenTabelle::breite(WagenSpalte::nr, 0);
    const QRect vp = m_tabelle->viewport()->geometry();
    m_nr->setGeometry(vp.left(), m_tabelle->horizontalHeader()->geometry().top(), breite,
                      vp.bottom() - m_tabelle->horizontalHeader()->geometry().top() + 1);
    m_nr->raise();
}

void WagonTableView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    nrPlatzieren();
}

QSize WagonTableView::sizeHint() const
{
    int breite = 2;
    for (int c = 0; c < m_modell->columnCount(); ++c)
        breite += m_tabelle->columnWidth(c);
    const int hoehe = 2 + kZeilenHoehe * (1 + m_modell->rowCount()) + m_tabelle->horizontalScrollBar()->sizeHint().height();
    return QSize(breite, hoehe);
}

void WagonTableView::rufen(const std::function<void(int)>& aktion, int zeile) const
{
    if (aktion && zeile >= 0 && zeile < m_modell->rowCount())
        aktion(zeile);
}

QMenu* WagonTableView::menue(int zeile, QWidget* parent)
{
    const VeylColors vc = VeylContext::veylColors(this);
    auto* m = new QMenu(parent);
    m->setObjectName(QStringLiteral("zeilenMenue"));
    m->setStyleSheet(QStringLiteral("QMenu::item { min-height: 48px; padding: 0 16px; }"));
    const auto eintrag = [&](const QString& titel, const QString& wert, std::function<void(int)> aktion,
                             const QIcon& icon = {}) {
        QAction* a = m->addAction(icon, titel);
        a->setData(wert);
        connect(a, &QAction::triggered, this, [this, aktion = std::move(aktion), zeile] { rufen(aktion, zeile); });
        return a;
    };
    eintrag(QStringLiteral("Bearbeiten"), QStringLiteral("edit"), m_aktionen.bearbeiten);
    eintrag(QStringLiteral("Bremse Ein/Aus"), QStringLiteral("toggle_brake"), m_aktionen.bremse);
    if (m_aktionen.bestimmungsort)
        eintrag(QStringLiteral("Bestimmungsort"), QStringLiteral("destination"), m_aktionen.bestimmungsort,
                VeylIcons::icon(QStringLiteral("flag"), vc.info.base, 18));
    eintrag(QStringLiteral("Details"), QStringLiteral("detail"), m_aktionen.details);
    eintrag(QStringLiteral("Schadprotokoll"), QStringLiteral("damage"), m_aktionen.schadprotokoll);
    m->addSeparator();
    QAction* loeschen = eintrag(QStringLiteral("Löschen"), QStringLiteral("delete"), m_aktionen.loeschen);
    roterEintrag(m, loeschen, vc.danger.base, {}, 48);
    return m;
}

bool WagonTableView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_nr->viewport() && event->type() == QEvent::Wheel) {
        // The frozen column scrolls with the rows.
        QCoreApplication::sendEvent(m_tabelle->viewport(), event);
        return true;
    }
    if (watched == m_tabelle->viewport()) {
        switch (event->type()) {
        case QEvent::Wheel: {
            auto* rad = static_cast<QWheelEvent*>(event);
            const compat::WheelDelta d = compat::WheelDelta::of(*rad);
            const bool quer = d.horizontal != 0 || rad->modifiers().testFlag(Qt::ShiftModifier);
            if (!quer)
                return false;
            QScrollBar* bar = m_tabelle->horizontalScrollBar();
            const double schritt = d.horizontal != 0 ? d.horizontal : d.vertical;
            bar->setValue(std::clamp(int(bar->value() + schritt), bar->minimum(), bar->maximum()));
            rad->accept();
            return true;
        }
        case QEvent::MouseButtonPress: {
            auto* maus = static_cast<QMouseEvent*>(event);
            const QModelIndex index = m_tabelle->indexAt(maus->position().toPoint());
            m_gedrueckteZeile = -1;
            if (maus->button() != Qt::LeftButton || !index.isValid() || m_modell->spalte(index.column()) == WagenSpalte::nr)
                return true;
            m_gedrueckteZeile = index.row();
            m_langGedrueckt = false;
            if (m_modell->spalte(index.column()) != WagenSpalte::menue)
                m_langDruck->start();
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* maus = static_cast<QMouseEvent*>(event);
            const QModelIndex index = m_tabelle->indexAt(maus->position().toPoint());
            const bool lang = m_langGedrueckt;
            m_langDruck->stop();
            const int zeile = m_gedrueckteZeile;
            m_gedrueckteZeile = -1;
            if (maus->button() != Qt::LeftButton || lang || !index.isValid() || index.row() != zeile)
                return true;
            if (m_modell->spalte(index.column()) == WagenSpalte::menue) {
                QMenu* m = menue(zeile, this);
                m->setAttribute(Qt::WA_DeleteOnClose);
                m->popup(m_tabelle->viewport()->mapToGlobal(m_tabelle->visualRect(index).bottomLeft()));
            } else {
                rufen(m_aktionen.bearbeiten, zeile);
            }
            return true;
        }
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::Resize:
            nrPlatzieren();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace veyl::legacy::wagon_list_pro
