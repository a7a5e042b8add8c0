#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QPushButton;

namespace veyl {
class VeylMap;
}

namespace veyl::legacy::wagon_list_pro {

// "Daten importieren": one button per source; a click closes the dialog
// with the source's key, closing it otherwise gives none.
class LadelisteQuellenDialog : public QDialog {
    Q_OBJECT
public:
    explicit LadelisteQuellenDialog(QWidget* parent = nullptr);
    // The key of the chosen source; empty until one is chosen.
    const QString& gewaehlt() const { return m_gewaehlt; }
    // The buttons in order: excel, camera, gallery, pdf.
    const QList<QPushButton*>& knoepfe() const { return m_knoepfe; }

private:
    QString m_gewaehlt;
    QList<QPushButton*> m_knoepfe;
};

// "Import Ergebnis": how many wagons were updated, the matches by position
// and the numbers not found in the train.
class ImportResultDialog : public QDialog {
    Q_OBJECT
public:
    ImportResultDialog(QList<VeylMap> matches, QStringList notFound, QWidget* parent = nullptr);
};

} // namespace veyl::legacy::wagon_list_pro
