#pragma once

#include <QWidget>

namespace veyl {

class VeylShellAccount;

// The signed-in user's home: the application's title, the user's name and
// the sign-out. Rebuilt from scratch for every user.
class HomePage : public QWidget {
    Q_OBJECT
public:
    HomePage(VeylShellAccount& account, const QString& title, QWidget* parent = nullptr);

private:
    void retranslate();
    void refresh();

    VeylShellAccount& m_account;
    class QLabel* m_title;
    class QLabel* m_name;
    class QPushButton* m_signOut;
};

} // namespace veyl
