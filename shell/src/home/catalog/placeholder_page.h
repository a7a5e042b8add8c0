#pragma once

#include <QWidget>

class QLabel;

namespace veyl {

// The page shown for a destination whose area is not part of this build yet:
// the destination's title and a notice. It carries the class name of the
// page it stands in for as its object name, so that tests and automation
// find the same page whether the area exists or not.
class VeylPlaceholderPage : public QWidget {
    Q_OBJECT
public:
    VeylPlaceholderPage(const QString& title, const QString& pageClass, QWidget* parent = nullptr);

    static QString notice();

    // Puts the title into an app bar with the leading widget before it (the
    // menu button), as pages that bring their own app bar show it; the
    // leading widget is taken over. Once.
    void addAppBar(QWidget* leading);
    QWidget* appBar() const { return m_appBar; }

    QString title() const;
    QString pageClass() const { return objectName(); }

private:
    QLabel* m_title;
    QLabel* m_notice;
    QWidget* m_appBar = nullptr;
};

} // namespace veyl
