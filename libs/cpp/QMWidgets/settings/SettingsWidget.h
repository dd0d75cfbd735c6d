#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>
#include <QWidget>

namespace QMWidgets {

// One page of the settings dialog: it applies its values on request and writes and reads them
// as one XML element whose tag is the page's name.
class SettingsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SettingsWidget(QWidget* parent);
    ~SettingsWidget() override;

    virtual void loadElement(const QDomNode& node) = 0;
    // An element of the document, tagged with pageName(), holding the page's values.
    virtual QDomElement saveElement(QDomDocument& document) = 0;
    virtual QString pageName() = 0;

public slots:
    virtual void slotApply();
};

}  // namespace QMWidgets
