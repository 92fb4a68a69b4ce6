#pragma once

// Follow the desktop's scale (125%, 150%, 200%): the window is drawn as a whole
// at the screen's device pixel ratio instead of growing only its fonts. Must run
// before the application object exists.
void enableHighDpiScaling();
