/*
 * Works a strip's favourites menu and answers the modal windows that it opens. Triggering a menu
 * entry does not return until its dialogs are closed, so the answers are armed before the trigger
 * and run inside it, filling an outcome that is read afterwards. An answer that may lead to a
 * further window arms the next answer before it clicks or accepts. A window of an unexpected kind
 * is closed, and a delete dialog without the name is rejected, so that the trigger can return.
 */
#include "FavoritesDriver.h"

#include <QMMusic/transposer/FavoritesDeleteDlg.h>
#include <QMMusic/transposer/Transposer.h>

#include <QAbstractButton>
#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTextDocument>
#include <QtTest>

#include <memory>
#include <vector>

using TestSupport::ModalAnswerer;

namespace FavoritesDriver {

QStringList tabs(const QString& text)
{
    QStringList result;
    // Taken by value because replace changes the string in place. Empty parts are kept, so an
    // empty text gives one empty tab.
    for (QString tab : text.split(QLatin1Char(',')))
        result.append(tab.replace(QLatin1Char('|'), QLatin1Char('\n')));
    return result;
}

QStringList menuTexts(QMMusic::Transposer* strip)
{
    QStringList texts;
    for (QAction* entry : strip->favoritesMenu()->actions())
        texts.append(entry->isSeparator() ? QStringLiteral("--") : entry->text());
    return texts;
}

QAction* menuEntry(QMMusic::Transposer* strip, const QString& text)
{
    for (QAction* entry : strip->favoritesMenu()->actions()) {
        if (entry->text() == text)
            return entry;
    }
    return nullptr;
}

QAction* favoriteEntry(QMMusic::Transposer* strip, const QString& name)
{
    bool belowSeparator = false;
    for (QAction* entry : strip->favoritesMenu()->actions()) {
        // Entries above the first separator never match, so a favourite named like a menu command
        // is not mistaken for it. An entry's data, when set, is compared instead of its text.
        if (entry->isSeparator())
            belowSeparator = true;
        else if (belowSeparator && (entry->data().isValid() ? entry->data().toString() : entry->text()) == name)
            return entry;
    }
    return nullptr;
}

QString labelTexts(QWidget* window)
{
    QStringList texts;
    for (auto* label : window->findChildren<QLabel*>())
        texts.append(label->text());
    return texts.join(QLatin1Char('|'));
}

ModalAnswerer::Answer clickOrClose(const QString& text)
{
    // The text is copied into the lambda, which runs later than this call.
    return [text](QWidget* modal) {
        if (QAbstractButton* button = ModalAnswerer::findButton(modal, text))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            modal->close();
    };
}

namespace {

// Answers the save dialogs of one save: each is given the next name (accepted, or cancelled
// when accept is false) until the names run out, then cancelled; each warning is recorded and
// confirmed.
class SaveDialogsAnswerer
{
public:
    SaveDialogsAnswerer(const QStringList& names, bool accept, SaveOutcome* outcome)
        : m_names(names)
        , m_accept(accept)
        , m_outcome(outcome)
    {
        awaitDialog();
    }

private:
    void awaitDialog()
    {
        // Earlier answerers stay in the list until this object goes, so none is destroyed while
        // its own callback is running.
        m_answerers.push_back(std::make_unique<ModalAnswerer>([this](QWidget* modal) { answerDialog(modal); }));
    }

    void answerDialog(QWidget* modal)
    {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        m_outcome->asked = true;
        m_outcome->dialogTitle = dialog->windowTitle() + QLatin1Char('|') + dialog->labelText();
        // Read before setText, which would replace the offered text.
        m_outcome->offered.append(dialog->findChild<QLineEdit*>()->text());
        if (m_round >= m_names.size()) {
            dialog->reject();
            return;
        }
        // With the names A and B, a dialog that comes back after a warning gets B, and a third one
        // is cancelled by the check above.
        dialog->findChild<QLineEdit*>()->setText(m_names.at(m_round++));
        // Armed before the dialog closes, as a warning may open during accept. awaitDialog runs
        // before Ok is clicked for the same reason: the save dialog may come back at once.
        m_answerers.push_back(std::make_unique<ModalAnswerer>(ModalAnswerer::inspectThen(
            [this](QWidget* box) {
                m_outcome->warningTitle = box->windowTitle();
                m_outcome->warningText = labelTexts(box);
                awaitDialog();
            },
            clickOrClose(QStringLiteral("Ok")))));
        if (m_accept)
            dialog->accept();
        else
            dialog->reject();
    }

    QStringList m_names;
    bool m_accept;
    SaveOutcome* m_outcome;
    int m_round = 0;
    std::vector<std::unique_ptr<ModalAnswerer>> m_answerers;
};

SaveOutcome save(QMMusic::Transposer* strip, const QStringList& names, bool accept)
{
    SaveOutcome outcome;
    SaveDialogsAnswerer answerer(names, accept, &outcome);
    menuEntry(strip, QStringLiteral("&Save..."))->trigger();
    // Every dialog and warning, if any, was answered while the slot ran.
    return outcome;
}

}  // namespace

SaveOutcome saveThroughMenu(QMMusic::Transposer* strip, const QString& name, bool accept)
{
    return save(strip, {name}, accept);
}

SaveOutcome saveThroughMenu(QMMusic::Transposer* strip, const QStringList& names)
{
    return save(strip, names, true);
}

namespace {

bool showsPlainText(QLabel* label)
{
    // An AutoText label renders rich text when its content looks like markup, so there the content
    // decides; a label set to RichText never counts as plain.
    return label->textFormat() == Qt::PlainText
           || (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
}

}  // namespace

DeleteOutcome deleteThroughMenu(QMMusic::Transposer* strip, const QString& name)
{
    DeleteOutcome outcome;
    // Declared outside the chooser's callback, so the answer to the question outlives that
    // callback and is there when the box opens during the click.
    std::unique_ptr<ModalAnswerer> confirm;
    ModalAnswerer chooser([&](QWidget* modal) {
        auto* dialog = qobject_cast<QMMusic::FavoritesDeleteDlg*>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        outcome.listed = dialog->names();
        auto* list = dialog->findChild<QListWidget*>();
        const QList<QListWidgetItem*> matches = list->findItems(name, Qt::MatchExactly);
        // Two equal names count as not found, as does none.
        outcome.found = matches.size() == 1;
        if (!outcome.found) {
            dialog->reject();
            return;
        }
        list->setCurrentItem(matches.first());
        confirm = std::make_unique<ModalAnswerer>(ModalAnswerer::inspectThen(
            [&](QWidget* box) {
                outcome.question = labelTexts(box);
                outcome.questionPlain = true;
                for (auto* label : box->findChildren<QLabel*>())
                    outcome.questionPlain = outcome.questionPlain && showsPlainText(label);
            },
            clickOrClose(QStringLiteral("Yes"))));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("DeleteButton")), Qt::LeftButton);
    });
    menuEntry(strip, QStringLiteral("&Delete..."))->trigger();
    return outcome;
}

}  // namespace FavoritesDriver
