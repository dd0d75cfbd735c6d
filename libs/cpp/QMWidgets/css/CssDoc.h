#pragma once

#include <QString>
#include <QTextEdit>

namespace QMWidgets {

// The text of the style-sheet editor, coloured as it is typed; it knows the file that it was
// loaded from or saved to.
class CssDoc : public QTextEdit
{
    Q_OBJECT
public:
    explicit CssDoc(QWidget* parent);
    ~CssDoc() override;

    // Its own font and colours (yellow on dark blue), whatever the application's style sheet says.
    void setupLook();
    QString fileName() const { return m_fileName; }

signals:
    // The file's path, after every successful load or save.
    void changeWindowTitle(const QString& path);

public slots:
    void slotLoad();
    void slotSave();
    void slotSaveAs();

private:
    void warn(const QString& text);

    QString m_fileName;
};

}  // namespace QMWidgets
