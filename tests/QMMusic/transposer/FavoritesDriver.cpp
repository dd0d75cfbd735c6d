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

using TestSupport::ModalAnswerer;

namespace FavoritesDriver {

QStringList tabs(const QString& text)
{
    QStringList result;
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
    return [text](QWidget* modal) {
        if (QAbstractButton* button = ModalAnswerer::findButton(modal, text))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            modal->close();
    };
}

SaveOutcome saveThroughMenu(QMMusic::Transposer* strip, const QString& name, bool accept)
{
    SaveOutcome outcome;
    std::unique_ptr<ModalAnswerer> warning;
    ModalAnswerer input([&](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        outcome.asked = true;
        outcome.dialogTitle = dialog->windowTitle() + QLatin1Char('|') + dialog->labelText();
        dialog->findChild<QLineEdit*>()->setText(name);
        warning = std::make_unique<ModalAnswerer>(ModalAnswerer::inspectThen(
            [&](QWidget* box) {
                outcome.warningTitle = box->windowTitle();
                outcome.warningText = labelTexts(box);
            },
            clickOrClose(QStringLiteral("Ok"))));
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
    menuEntry(strip, QStringLiteral("&Save..."))->trigger();
    // A warning, if any, was answered while the slot ran.
    return outcome;
}

namespace {

bool showsPlainText(QLabel* label)
{
    return label->textFormat() == Qt::PlainText
           || (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
}

}  // namespace

DeleteOutcome deleteThroughMenu(QMMusic::Transposer* strip, const QString& name)
{
    DeleteOutcome outcome;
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
