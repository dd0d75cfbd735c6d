#pragma once

#include <QMWidgets/application/App.h>

namespace TestSupport {

// The framework's application object with its edition switch in reach of the tests.
class EditionApp : public QMWidgets::App
{
public:
    using App::App;
    using App::setIndependentEdition;

    static EditionApp* instance() { return static_cast<EditionApp*>(App::instance()); }
};

}  // namespace TestSupport
