#pragma once

#include <QMWidgets/window/TopWidget.h>

class QTextEdit;

namespace QMWidgets {

// Shows a licence agreement and asks the user to agree; an agreement is remembered in the
// settings, so a caller can later ask whether it was accepted. exec() returns 1 after "&Agree".
class LicenseDialog : public TopWidget
{
    Q_OBJECT
public:
    explicit LicenseDialog(QWidget* parent);
    ~LicenseDialog() override;

    void setAgreementHtml(const QString& html);
    // Whether the agreement was accepted, in this run or an earlier one.
    static bool isAccepted();

public slots:
    // Remembers the agreement and ends the dialog with 1.
    void slotAccept();
    void slotDisagree();

private:
    QTextEdit* m_agreementView = nullptr;
};

}  // namespace QMWidgets
