#pragma once

#include "value/veyl_value.h"

#include <QDate>
#include <QDialog>
#include <QMap>
#include <QSet>
#include <QString>

#include <vector>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;

namespace veyl::veyl_commander {

// The one-line description of a day in the day choice: "keine Eintragung"
// without a readable document or without shifts, the status label for a
// day with a status, else "1 Schicht" or "n Schichten".
QString tagBeschreibung(const QString& dayKey, const QMap<QString, VeylValue>& tage);

// "Tage ausblenden": one ticked line per calendar day of the period; the
// days unticked are left out of the deployment plan. "PDF erstellen" closes
// it with the hidden set (also when every day is hidden), "Abbrechen"
// without.
class TageAusblendenDialog : public QDialog {
    Q_OBJECT
public:
    TageAusblendenDialog(QDate start, QDate ende, const QMap<QString, VeylValue>& tage, QWidget* parent = nullptr);

    const QSet<QString>& ausgeblendet() const { return m_ausgeblendet; }
    // "PDF erstellen" or "PDF erstellen (n Tag(e) ausgeblendet)".
    static QString erstellenText(int ausgeblendet);

    QPushButton* erstellenKnopf() const { return m_erstellen; }
    QPushButton* abbrechenKnopf() const { return m_abbrechen; }
    QPushButton* alleAnhakenKnopf() const { return m_alleAn; }
    QPushButton* alleAbwaehlenKnopf() const { return m_alleAb; }
    const std::vector<QCheckBox*>& haken() const { return m_haken; }

private:
    void zeigen();

    std::vector<QString> m_keys;
    std::vector<QCheckBox*> m_haken;
    QSet<QString> m_ausgeblendet;
    QPushButton* m_erstellen;
    QPushButton* m_abbrechen;
    QPushButton* m_alleAn;
    QPushButton* m_alleAb;
};

// The period of a deployment plan: first and last day, both included, from
// 1 January 2020 to 1 January 2100; "Übernehmen" stays off while the last
// day lies before the first.
class EinsatzplanZeitraumDialog : public QDialog {
    Q_OBJECT
public:
    EinsatzplanZeitraumDialog(QDate von, QDate bis, QWidget* parent = nullptr);

    QDate von() const;
    QDate bis() const;
    QDateEdit* vonFeld() const { return m_von; }
    QDateEdit* bisFeld() const { return m_bis; }
    QPushButton* uebernehmenKnopf() const { return m_uebernehmen; }

    static const QDate kErster;
    static const QDate kLetzter;

private:
    void pruefen();

    QDateEdit* m_von;
    QDateEdit* m_bis;
    QLabel* m_hinweis;
    QPushButton* m_uebernehmen;
};

} // namespace veyl::veyl_commander
