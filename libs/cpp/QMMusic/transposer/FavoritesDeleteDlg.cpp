/*
 * Shows the stored favourite names and lets the user pick one, but deletes nothing itself: the
 * buttons only end the dialog as accepted or rejected, and the caller then reads selectedName().
 * The list outlives exec(), so the choice can still be read after closing. The caller must refill
 * it with clearNames() and addName() before showing it again if the store has changed.
 */
#include <QMMusic/transposer/FavoritesDeleteDlg.h>

#include <QMWidgets/application/App.h>

#include <QBoxLayout>
#include <QListWidget>
#include <QPushButton>

namespace QMMusic {

FavoritesDeleteDlg::FavoritesDeleteDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Delete the chords"));
    setObjectName(QStringLiteral("Dialog"));
    setMinimumSize(400, 300);

    m_pList = new QListWidget;
    m_pList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* deleteButton = new QPushButton(tr("&Delete"));
    deleteButton->setFlat(true);
    deleteButton->setObjectName(QStringLiteral("DeleteButton"));
    deleteButton->setFixedHeight(32);
    connect(deleteButton, SIGNAL(clicked()), this, SLOT(accept()));

    m_pCancelButton = new QPushButton(tr("&Cancel"));
    m_pCancelButton->setFlat(true);
    m_pCancelButton->setObjectName(QStringLiteral("PushButton"));
    m_pCancelButton->setFixedHeight(32);
    connect(m_pCancelButton, SIGNAL(clicked()), this, SLOT(reject()));

    auto* buttons = new QBoxLayout(QMWidgets::App::isSmallScreen() ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    buttons->addWidget(deleteButton);
    buttons->addWidget(m_pCancelButton);

    auto* layout = new QVBoxLayout;
    layout->addWidget(m_pList);
    layout->addLayout(buttons);
    setLayout(layout);
}

QString FavoritesDeleteDlg::selectedName() const
{
    if (m_pList->count() == 0)
        return QString();
    QListWidgetItem* item = m_pList->currentItem();
    return item ? item->text() : QString();
}

// Each insert goes on top, so names added in ascending order appear in descending order: adding A,
// then B lists B, A.
void FavoritesDeleteDlg::addName(const QString& name)
{
    m_pList->insertItem(0, name);
}

void FavoritesDeleteDlg::clearNames()
{
    m_pList->clear();
}

QStringList FavoritesDeleteDlg::names() const
{
    QStringList result;
    for (int row = 0; row < m_pList->count(); ++row)
        result.append(m_pList->item(row)->text());
    return result;
}

// Each showing starts from the same state, whatever was chosen last time: the first row is
// current, and Cancel has the focus, so a Space press right after opening does not confirm the
// deletion.
void FavoritesDeleteDlg::showEvent(QShowEvent* event)
{
    if (m_pList->count() > 0)
        m_pList->setCurrentRow(0);
    m_pCancelButton->setFocus();
    QDialog::showEvent(event);
}

}  // namespace QMMusic
