#pragma once

#include "shippedtext.h"
#include "ui/window/mainwindow.h"

#include <memory>

// A window of the texts compiled in showing the text under test, as a
// reader sees it who chose that text in the chooser.
inline std::unique_ptr<MainWindow> shippedWindow()
{
    auto window = std::make_unique<MainWindow>();
    window->showText(shipped::index());
    return window;
}
