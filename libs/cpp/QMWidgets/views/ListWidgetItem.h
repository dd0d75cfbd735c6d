#pragma once

#include <QListWidgetItem>
#include <QString>

namespace QMWidgets {

// A list-widget item that also carries the path of the file it stands for.
class ListWidgetItem : public QListWidgetItem
{
public:
    explicit ListWidgetItem(QListWidget* view = nullptr, int type = Type);
    explicit ListWidgetItem(const QString& text, QListWidget* view = nullptr, int type = Type);
    ListWidgetItem(const QIcon& icon, const QString& text, QListWidget* view = nullptr, int type = Type);
    // Copies the item's data; the file path starts empty.
    explicit ListWidgetItem(const QListWidgetItem& other);
    ~ListWidgetItem() override;

    QString filePath() const { return m_filePath; }
    void setFilePath(const QString& path) { m_filePath = path; }

private:
    QString m_filePath;
};

}  // namespace QMWidgets
