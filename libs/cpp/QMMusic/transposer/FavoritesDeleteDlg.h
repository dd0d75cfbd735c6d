#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace QMMusic {

// Chooses the favourite to delete: a list of names with "&Delete" and "&Cancel".
class FavoritesDeleteDlg : public QDialog
{
    Q_OBJECT
public:
    explicit FavoritesDeleteDlg(QWidget* parent = nullptr);

    // The current entry's text; empty when the list is empty.
    QString selectedName() const;
    // Inserts the name as the first row.
    void addName(const QString& name);
    void clearNames();
    QStringList names() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QListWidget* m_pList = nullptr;
    QPushButton* m_pCancelButton = nullptr;
};

}  // namespace QMMusic
