#pragma once

#include "legacy/roster_admin/dienstplan_verwaltung_daten.h"
#include "legacy/roster_admin/verwaltung_anzeige.h"

#include "async/veyl_stream.h"
#include "time/date_time.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QScrollArea;
class QStackedWidget;

namespace veyl::legacy::roster_admin {

class BestaetigungsTabelle;
class QuotenLeiste;

// One calendar week of confirmations for every employee of the tenant:
// confirmed, acknowledged and unconfirmed planned days, open time-off
// requests and absence statuses. The office acknowledges one employee's or
// everybody's open confirmations of the week and jumps into the month
// editor or the weekly plan.
class AdminConfirmationDashboardPage : public QWidget {
    Q_OBJECT
public:
    // `jetzt` fixes "now" for the first week shown (tests); none: the clock.
    explicit AdminConfirmationDashboardPage(DienstplanVerwaltungDaten daten = {},
                                            std::optional<DateTime> jetzt = std::nullopt, QWidget* parent = nullptr);
    ~AdminConfirmationDashboardPage() override;

    DateTime wochenStart() const { return m_wochenStart; }
    // Moves the shown week by n weeks and loads it (not waited for).
    void wocheWechseln(int wochen);
    bool nutzerLaden() const { return m_nutzerLaden; }
    bool wocheLaedt() const { return m_wocheLaedt; }
    QString wochenTitelText() const;
    QString wochenZeitraumText() const;
    int gesamt() const { return m_gesamt; }
    int bestaetigtAnzahl() const { return m_bestaetigt; }
    double quote() const { return bestaetigungsQuote(m_bestaetigt, m_gesamt); }
    // The ids of the table's rows.
    QStringList zeilen() const;
    // What the cell of the user and day key shows.
    StatusAnzeige zelle(const QString& uid, const QString& tagSchluessel) const;
    // The text shown instead of the table; empty while the table shows.
    QString hinweis() const;
    BestaetigungsTabelle* tabelle() const { return m_tabelle; }
    // Acknowledges the week's open confirmations of one employee / of all.
    void quittiereMitarbeiter(const QString& uid);
    void quittiereAlle();
    // Completed acknowledgement runs (tests).
    int laeufe() const { return m_laeufe; }

Q_SIGNALS:
    void aktualisiert();

private:
    struct Woche {
        QMap<QString, TageKarte> tage;
        QMap<QString, BestaetigteFassungen> fassungen;
    };

    void aufbauen();
    void anzeigen();
    void wocheLaden();
    void tagOeffnen(const QString& uid, std::optional<QDate> datum);
    void wochenplanOeffnen();
    QStringList ids() const;
    static QCoro::Task<void> nutzerLesen(QPointer<AdminConfirmationDashboardPage> self,
                                         DienstplanVerwaltungDaten daten);
    static QCoro::Task<void> wocheLesen(QPointer<AdminConfirmationDashboardPage> self, DienstplanVerwaltungDaten daten,
                                        QStringList uids, DateTime montag, int nummer);
    static QCoro::Task<void> einenQuittieren(QPointer<AdminConfirmationDashboardPage> self,
                                             DienstplanVerwaltungDaten daten, compat::AppUser user, DateTime montag);
    static QCoro::Task<void> alleQuittierenLauf(QPointer<AdminConfirmationDashboardPage> self,
                                                DienstplanVerwaltungDaten daten, QStringList uids, DateTime montag);
    static QCoro::Task<void> wocheNeuLesen(QPointer<AdminConfirmationDashboardPage> self,
                                           DienstplanVerwaltungDaten daten);
    // Acknowledges the days, reads the week again and says how it went
    // (`keineText` when there is nothing to acknowledge, the count followed
    // by `erfolgText` on success).
    static QCoro::Task<void> quittierenUndMelden(QPointer<AdminConfirmationDashboardPage> self,
                                                 DienstplanVerwaltungDaten daten, QList<QuittierTag> tage,
                                                 QString keineText, QString erfolgText);

    DienstplanVerwaltungDaten m_daten;
    DateTime m_wochenStart;
    std::optional<QList<compat::AppUser>> m_nutzer;
    bool m_nutzerLaden = true;
    VeylSubscription m_antraegeAbo;
    std::optional<Woche> m_woche;
    bool m_wocheLaedt = true;
    int m_ladeNummer = 0;
    QList<TimeOffRequest> m_offeneAntraege;
    int m_gesamt = 0;
    int m_bestaetigt = 0;
    int m_laeufe = 0;
    // Working copies: user id → day key → day with the computed "isConfirmed".
    QMap<QString, QMap<QString, VeylMap>> m_kopien;
    AntraegeNachTag m_antraegeNachTag;

    QStackedWidget* m_stapel = nullptr;
    QLabel* m_titel = nullptr;
    QLabel* m_zeitraum = nullptr;
    QLabel* m_gesamtZahl = nullptr;
    QLabel* m_bestaetigtZahl = nullptr;
    QLabel* m_quoteText = nullptr;
    QuotenLeiste* m_leiste = nullptr;
    QStackedWidget* m_tabellenStapel = nullptr;
    QLabel* m_hinweis = nullptr;
    QScrollArea* m_tabellenFlaeche = nullptr;
    BestaetigungsTabelle* m_tabelle = nullptr;
};

// The thin bar under the rate, filled to the rate in its colour.
class QuotenLeiste : public QWidget {
    Q_OBJECT
public:
    explicit QuotenLeiste(QWidget* parent = nullptr);
    void setQuote(double quote);
    double quote() const { return m_quote; }
    QColor farbe() const;
    QSize sizeHint() const override { return QSize(120, 6); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_quote = 0;
};

// The week table: names, seven day cells and the acknowledge button per
// row, painted in one widget.
class BestaetigungsTabelle : public QWidget {
    Q_OBJECT
public:
    struct Zeile {
        QString uid;
        QString name;
        // Seven cells from Monday to Sunday.
        QList<StatusAnzeige> zellen;
    };

    explicit BestaetigungsTabelle(QWidget* parent = nullptr);
    void setDaten(DateTime montag, QList<Zeile> zeilen);
    const QList<Zeile>& zeilenDaten() const { return m_zeilen; }
    // The rectangles of the name cell, a day cell (0..6) and the button.
    QRect nameRect(int zeile) const;
    QRect tagRect(int zeile, int tag) const;
    QRect knopfRect(int zeile) const;
    QSize sizeHint() const override;

Q_SIGNALS:
    void nameAngetippt(const QString& uid);
    void tagAngetippt(const QString& uid, int tag);
    void quittierenAngetippt(const QString& uid);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    int zeilenOben(int zeile) const;
    int spaltenLinks(int spalte) const;
    int spaltenBreite(int spalte) const;

    DateTime m_montag;
    QList<Zeile> m_zeilen;
};

} // namespace veyl::legacy::roster_admin
