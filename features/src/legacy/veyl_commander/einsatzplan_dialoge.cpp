#include "einsatzplan_dialoge.h"

#include "day_document/day_data.h"
#include "day_document/day_status.h"
#include "time/date_time.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace veyl::veyl_commander {

using day_document::DayData;
using day_document::DayStatus;

QString tagBeschreibung(const QString& dayKey, const QMap<QString, VeylValue>& tage)
{
    const QString keine = QStringLiteral("keine Eintragung");
    const auto it = tage.constFind(dayKey);
    if (it == tage.cend() || !it->isMap())
        return keine;
    try {
        const DayData tag = DayData::fromJson(it->toMap());
        if (tag.dayStatus != DayStatus::none)
            return day_document::label(tag.dayStatus);
        // A day always holds at least one shift form; one without any entry
        // is no shift.
        qsizetype anzahl = 0;
        for (const day_document::ShiftSpecificData& s : tag.shifts)
            anzahl += s.isEmpty() ? 0 : 1;
        if (anzahl == 0)
            return keine;
        return anzahl == 1 ? QStringLiteral("1 Schicht") : QString::number(anzahl) + QStringLiteral(" Schichten");
    } catch (const std::exception&) {
        return keine;
    }
}

// --- Day choice ---------------------------------------------------------------------------------

TageAusblendenDialog::TageAusblendenDialog(QDate start, QDate ende, const QMap<QString, VeylValue>& tage,
                                           QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TageAusblendenDialog"));
    setWindowTitle(QStringLiteral("Tage ausblenden"));
    setModal(true);

    auto* inhalt = new QWidget(this);
    inhalt->setFixedSize(420, 460);
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(0, 0, 0, 0);

    auto* erklaerung = new QLabel(QStringLiteral("Nicht angehakte Tage werden im PDF nicht berücksichtigt - weder im "
                                                 "Kalender noch in der Zusammenfassung."),
                                  inhalt);
    erklaerung->setWordWrap(true);
    QFont f = erklaerung->font();
    f.setPixelSize(12);
    erklaerung->setFont(f);
    spalte->addWidget(erklaerung);

    auto* knoepfe = new QHBoxLayout;
    m_alleAn = new QPushButton(QStringLiteral("Alle anhaken"), inhalt);
    m_alleAn->setFlat(true);
    m_alleAb = new QPushButton(QStringLiteral("Alle abwählen"), inhalt);
    m_alleAb->setFlat(true);
    knoepfe->addWidget(m_alleAn);
    knoepfe->addStretch();
    knoepfe->addWidget(m_alleAb);
    spalte->addLayout(knoepfe);

    auto* linie = new QFrame(inhalt);
    linie->setFrameShape(QFrame::HLine);
    spalte->addWidget(linie);

    auto* scroll = new QScrollArea(inhalt);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* liste = new QWidget(scroll);
    auto* zeilen = new QVBoxLayout(liste);
    zeilen->setContentsMargins(4, 2, 4, 2);
    zeilen->setSpacing(2);
    static const QLocale deutsch(QLocale::German, QLocale::Germany);
    for (QDate d = start; d.isValid() && d <= ende; d = d.addDays(1)) {
        const QString key = dayKeyOf(d);
        m_keys.push_back(key);
        auto* haken = new QCheckBox(deutsch.toString(d, QStringLiteral("dddd, dd.MM.yyyy")), liste);
        haken->setObjectName(QStringLiteral("tag_") + key);
        haken->setChecked(true);
        auto* unter = new QLabel(tagBeschreibung(key, tage), liste);
        QFont uf = unter->font();
        uf.setPixelSize(11);
        unter->setFont(uf);
        unter->setContentsMargins(24, 0, 0, 2);
        zeilen->addWidget(haken);
        zeilen->addWidget(unter);
        m_haken.push_back(haken);
        connect(haken, &QCheckBox::toggled, this, [this, key](bool an) {
            if (an)
                m_ausgeblendet.remove(key);
            else
                m_ausgeblendet.insert(key);
            zeigen();
        });
    }
    zeilen->addStretch();
    scroll->setWidget(liste);
    spalte->addWidget(scroll, 1);

    connect(m_alleAn, &QPushButton::clicked, this, [this] {
        m_ausgeblendet.clear();
        zeigen();
    });
    connect(m_alleAb, &QPushButton::clicked, this, [this] {
        for (const QString& key : m_keys)
            m_ausgeblendet.insert(key);
        zeigen();
    });

    auto* aktionen = new QDialogButtonBox(this);
    m_abbrechen = aktionen->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    m_erstellen = aktionen->addButton(erstellenText(0), QDialogButtonBox::AcceptRole);
    m_erstellen->setDefault(true);
    connect(aktionen, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(aktionen, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(inhalt);
    layout->addWidget(aktionen);
    zeigen();
}

QString TageAusblendenDialog::erstellenText(int ausgeblendet)
{
    if (ausgeblendet <= 0)
        return QStringLiteral("PDF erstellen");
    return QStringLiteral("PDF erstellen (") + QString::number(ausgeblendet) + QStringLiteral(" Tag(e) ausgeblendet)");
}

void TageAusblendenDialog::zeigen()
{
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        const QSignalBlocker stumm(m_haken[i]);
        m_haken[i]->setChecked(!m_ausgeblendet.contains(m_keys[i]));
    }
    m_erstellen->setText(erstellenText(int(m_ausgeblendet.size())));
}

// --- Period -------------------------------------------------------------------------------------

const QDate EinsatzplanZeitraumDialog::kErster{2020, 1, 1};
const QDate EinsatzplanZeitraumDialog::kLetzter{2100, 1, 1};

EinsatzplanZeitraumDialog::EinsatzplanZeitraumDialog(QDate von, QDate bis, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EinsatzplanZeitraumDialog"));
    setWindowTitle(QStringLiteral("Zeitraum wählen"));
    setModal(true);

    const auto feld = [this](QDate wert) {
        auto* edit = new QDateEdit(this);
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        edit->setDateRange(kErster, kLetzter);
        edit->setDate(wert);
        return edit;
    };
    m_von = feld(von);
    m_bis = feld(bis);
    m_hinweis = new QLabel(QStringLiteral("Das Ende liegt vor dem Beginn."), this);
    m_hinweis->setStyleSheet(QStringLiteral("color: #C62828;"));

    auto* felder = new QHBoxLayout;
    felder->addWidget(new QLabel(QStringLiteral("Von"), this));
    felder->addWidget(m_von, 1);
    felder->addSpacing(12);
    felder->addWidget(new QLabel(QStringLiteral("Bis"), this));
    felder->addWidget(m_bis, 1);

    auto* aktionen = new QDialogButtonBox(this);
    aktionen->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    m_uebernehmen = aktionen->addButton(QStringLiteral("Übernehmen"), QDialogButtonBox::AcceptRole);
    m_uebernehmen->setDefault(true);
    connect(aktionen, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(aktionen, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_von, &QDateEdit::dateChanged, this, &EinsatzplanZeitraumDialog::pruefen);
    connect(m_bis, &QDateEdit::dateChanged, this, &EinsatzplanZeitraumDialog::pruefen);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(felder);
    layout->addWidget(m_hinweis);
    layout->addWidget(aktionen);
    pruefen();
}

QDate EinsatzplanZeitraumDialog::von() const { return m_von->date(); }
QDate EinsatzplanZeitraumDialog::bis() const { return m_bis->date(); }

void EinsatzplanZeitraumDialog::pruefen()
{
    const bool gut = m_bis->date() >= m_von->date();
    m_uebernehmen->setEnabled(gut);
    m_hinweis->setVisible(!gut);
}

} // namespace veyl::veyl_commander
