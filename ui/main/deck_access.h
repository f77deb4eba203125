#pragma once
// How a screen reader sees the deck's own kinds of widget: transport images
// as buttons, captions as what each stands for, the two volume sliders with
// their levels, and picture boxes as the text they show. The deck installs
// it before it builds a control, since the toolkit keeps the first view it
// makes of a widget.
void installDeckAccess();
