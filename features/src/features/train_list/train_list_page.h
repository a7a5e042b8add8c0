#pragma once

#include <QCoroTask>
#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace veyl {
class VeylInputFrame;
class VeylPage;
class VeylSegmentedChoice;
class VeylSessionSource;
class VeylStore;
class VeylTextField;
class VeylVoiceInput;
class VeylWagonNumberField;
class VeylDateField;
class VeylBottomSheet;
template <typename T>
class VeylTable;
} // namespace veyl

namespace veyl::train_list {

class TrainListViewModel;
class TrainListLocomotive;
class TrainListPaperOutput;
class TrainResultsPanel;

// The screen of the destination "trainList": the user composes a train from
// wagons of the shared wagon database by typing their numbers, enters loads,
// brake cut-offs, the train's data and its locomotive, sees the figures and
// the train check at once, stores the list and reopens stored lists. The
// page only shows its view model and forwards the user's actions. Leaving
// the page (another destination) with unsaved changes asks first.
class TrainListPage : public QWidget {
    Q_OBJECT
public:
    TrainListPage(VeylStore* store, const VeylSessionSource* sessions, VeylVoiceInput* voice = nullptr,
                  QWidget* parent = nullptr);
    ~TrainListPage() override;

    TrainListViewModel* viewModel() const { return m_model; }

    // The page's actions, as its buttons run them.
    [[nodiscard]] QCoro::Task<void> submitNumber();
    [[nodiscard]] QCoro::Task<void> newList();
    [[nodiscard]] QCoro::Task<void> saveList();
    [[nodiscard]] QCoro::Task<void> pickSavedList();
    // The paper button: the list on screen as a document, handed out.
    [[nodiscard]] QCoro::Task<void> paper();
    // The paper output the button uses (tests give one with fakes).
    void setPaperOutput(std::unique_ptr<TrainListPaperOutput> output);
    // Whether the open list may be discarded: yes at once without unsaved
    // positions, else the question.
    [[nodiscard]] QCoro::Task<bool> mayDiscard();
    // The same question, answered before the page is left.
    bool mayLeave();

    // The template offset and what the template row offers.
    int templateOffset() const { return m_templateOffset; }
    // The 0-based index of the template position; -1 without template.
    int templateIndex() const;
    void cycleTemplate();
    void takePrefix(int digits);

    // Parts of the screen (tests, render).
    VeylWagonNumberField* numberField() const { return m_number; }
    QString numberError() const;
    QPushButton* saveButton() const { return m_save; }
    QPushButton* savedListsButton() const { return m_savedLists; }
    QPushButton* paperButton() const { return m_paper; }
    QPushButton* newListButton() const { return m_newList; }
    QPushButton* clearButton() const { return m_clear; }
    QWidget* templateRow() const { return m_templateRow; }
    QToolButton* previousTemplateButton() const { return m_previous; }
    QList<QPushButton*> prefixButtons() const;
    TrainResultsPanel* results() const { return m_results; }
    TrainListLocomotive* locomotiveBlock() const { return m_locomotive; }
    VeylTable<int>* table() const { return m_table; }
    QWidget* unsavedMark() const { return m_unsaved; }
    void setTrainDataExpanded(bool expanded);
    // The load field of a row (an editor in the table).
    QWidget* loadCell(int row) const;
    QCheckBox* cutOffCell(int row) const;
    // The saved-lists sheet while it is open.
    QWidget* savedListsSheet() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildTrainData(QWidget* holder);
    void refresh();
    void rebuildRows();
    void message(const QString& text);
    [[nodiscard]] QCoro::Task<void> searchStation(bool departure);
    [[nodiscard]] QCoro::Task<void> searchDriver();

    struct Private;
    std::unique_ptr<Private> d;
    TrainListViewModel* m_model;
    VeylVoiceInput* m_voice;
    VeylPage* m_page = nullptr;
    QWidget* m_unsaved = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_savedLists = nullptr;
    QPushButton* m_paper = nullptr;
    QPushButton* m_newList = nullptr;
    QPushButton* m_clear = nullptr;
    VeylWagonNumberField* m_number = nullptr;
    VeylInputFrame* m_numberFrame = nullptr;
    QWidget* m_adding = nullptr;
    VeylSegmentedChoice* m_timetable = nullptr;
    QWidget* m_templateRow = nullptr;
    QLabel* m_templateIcon = nullptr;
    QToolButton* m_previous = nullptr;
    TrainResultsPanel* m_results = nullptr;
    TrainListLocomotive* m_locomotive = nullptr;
    VeylTable<int>* m_table = nullptr;
    int m_templateOffset = 0;
};

} // namespace veyl::train_list
