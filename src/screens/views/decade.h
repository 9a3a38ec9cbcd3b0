// The decade status field's look and the decade label.
#pragma once

// Writes "19<decade>'s" into the field fieldstring.
void writedecade(const char* fieldstring);

// Gives the decade status field the busy (1) or normal (0) look and
// rewrites the decade label when a decade is loaded.
void setdecadelook(int busy);
// Only puts that look's colours into the three decade-field globals, for a
// repaint to draw.
void setdecadelookcolors(int busy);
