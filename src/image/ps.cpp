// Encapsulated PostScript of the screen, grey or colour: a fixed prolog, the
// rows from the top as hexadecimal samples in lines of 66 digits, a trailer.

#include <cstring>

#include "image/writers.h"
#include "io/log.h"

namespace {

// A multiple of 3, so the colour step of 3 bytes lands exactly on the wrap: 11 colour pixels or 33
// grey ones fill a line.
constexpr int PS_LINE_UNITS = 33;  // a line holds 66 hex digits: 33 bytes

// The data string holds 640 bytes, one grey row, and the -480 in the matrix puts the first row
// sent at the top. Sizes are literals here and must agree with DUMP_WIDTH and DUMP_HEIGHT. The
// rotation turns the 640 wide picture upright on the page, hence a bounding box 480 wide (66 to
// 546) and 640 high (76 to 716).
const char PS_GRAY_PROLOG[] = R"PS(%!PS-Adobe-2.0 EPSF-2.0
%%Creator: Velmora Interface Library -- Project Velmora
%%BoundingBox: 66 76 546 716
%%Pages: 1
%%DocumentFonts:
%%EndComments
%%EndProlog

%%Page: 1 1

% remember original state
/origstate save def

% build a temporary dictionary
20 dict begin

% define string to hold a scanline's worth of data
/pix 640 string def

% print in landscape mode
90 rotate 0 -612 translate

% lower left corner
76 66 translate

% size of image (on paper, in 1/72inch coords)
640.00800 480.02400 scale

640 480 8                       % dimensions of data
[640 0 0 -480 0 480]            % mapping matrix
{currentfile pix readhexstring pop}
image

)PS";

// Differs from the grey prolog in its 1920-byte string, three bytes for each of 640 pixels, and in
// the fallback for interpreters without colorimage. That fallback turns each RGB triple into one
// grey byte and hands the result to image, so the same sample data serves both cases.
const char PS_COLOR_PROLOG[] = R"PS(%!PS-Adobe-2.0 EPSF-2.0
%%Creator: Velmora Interface Library -- Project Velmora
%%BoundingBox: 66 76 546 716
%%Pages: 1
%%DocumentFonts:
%%EndComments
%%EndProlog

%%Page: 1 1

% remember original state
/origstate save def

% build a temporary dictionary
20 dict begin

% define string to hold a scanline's worth of data
/pix 1920 string def

% print in landscape mode
90 rotate 0 -612 translate

% lower left corner
76 66 translate

% size of image (on paper, in 1/72inch coords)
640.00800 480.02400 scale

% define 'colorimage' if it isn't defined
%   ('colortogray' and 'mergeprocs' come from xwd2ps
%     via xgrab)
/colorimage where   % do we know about 'colorimage'?
  { pop }           % yes: pop off the 'dict' returned
  {                 % no:  define one
    /colortogray {  % define an RGB->I function
      /rgbdata exch store    % call input 'rgbdata'
      rgbdata length 3 idiv
      /npixls exch store
      /rgbindx 0 store
      /grays npixls string store  % str to hold the result
      0 1 npixls 1 sub {
        grays exch
        rgbdata rgbindx       get 20 mul    % Red
        rgbdata rgbindx 1 add get 32 mul    % Green
        rgbdata rgbindx 2 add get 12 mul    % Blue
        add add 64 idiv        % I = .5G + .31R + .18B
        put
        /rgbindx rgbindx 3 add store
      } for
      grays
    } bind def

    % Utility procedure for colorimage operator.
    % This procedure takes two procedures off the
    % stack and merges them into a single procedure.
    /mergeprocs { % def
      dup length
      3 -1 roll
      dup
      length
      dup
      5 1 roll
      3 -1 roll
      add
      array cvx
      dup
      3 -1 roll
      0 exch
      putinterval
      dup
      4 2 roll
      putinterval
    } bind def

    /colorimage { % def
      pop pop     % remove 'false 3' operands
      {colortogray} mergeprocs
      image
    } bind def
  } ifelse          % end of 'false' case



640 480 8                       % dimensions of data
[640 0 0 -480 0 480]            % mapping matrix
{currentfile pix readhexstring pop}
false 3 colorimage

)PS";

// Undoes the prolog in reverse order: end closes the dictionary opened by begin, then restore
// returns to the state saved before it.
const char PS_TRAILER[] = R"PS(showpage

% stop using temporary dictionary
end

% restore original state
origstate restore

%%Trailer
)PS";

// Testing ferror as well reports an earlier failed write of the stream, even if this one was
// merely buffered.
int put(FILE* f, const char* s, size_t n) { return fwrite(s, 1, n, f) == n && !ferror(f); }

constexpr int HATCH_PERIOD = 4;  // pixels between the hatch's diagonal lines

// Two hex digits for the grey level, six for the colour. A grey of the
// source's table replaces the colour's brightness.
int format_pixel(char* out, size_t size, const VLdumpsource* src, int index, int x, int y, int use_color) {
  const unsigned char* rgb = src->palette + 3 * index;
  // Palette values of 0..63 become 0..252, so each fits two hex digits; full intensity 63 gives
  // fc, not ff.
  int r = 4 * rgb[0], g = 4 * rgb[1], b = 4 * rgb[2];
  if (use_color) return snprintf(out, size, "%02x%02x%02x", r, g, b);
  // The weights add up to 0.99, so the brightest palette colour, 252 in all three, gives 249 (f9).
  int grey = (int)(0.31 * r + 0.5 * g + 0.18 * b);
  const int set = src->grey ? src->grey[index] : GREY_OWN;
  // Black falls where x + y is a multiple of 4: x = 0, 4, 8 in row 0 and x = 3, 7, 11 in row 1,
  // which makes slanting lines.
  if (set == GREY_HATCH) grey = (x + y) % HATCH_PERIOD == 0 ? 0x00 : 0xff;
  else if (set != GREY_OWN)
    grey = set;
  return snprintf(out, size, "%02x", grey);
}

}  // namespace

// Sends prolog, samples and trailer in that order, because the prolog's image operator reads the
// samples straight from the text behind it. Any failed write ends the dump with 0, and the stream
// stays open for the caller in every case.
int VLwrite_ps(FILE* outfile, int use_color, const VLdumpsource* src) {
  const char* prolog = use_color ? PS_COLOR_PROLOG : PS_GRAY_PROLOG;
  if (!put(outfile, prolog, strlen(prolog))) {
    VLelog(0, use_color ? "Error writing preamble to color PostScript file.\n"
                        : "Error writing preamble to greyscale PostScript file.\n");
    return 0;
  }

  const int step = use_color ? 3 : 1;
  unsigned char row[DUMP_WIDTH];
  for (int y = 0; y < DUMP_HEIGHT; y++) {
    src->getrow(y, row);
    int c = 0;
    for (int x = 0; x < DUMP_WIDTH; x++) {
      char hex[16];
      int n = format_pixel(hex, sizeof hex, src, row[x], x, y, use_color);
      if (n < 0 || n >= (int)sizeof hex || !put(outfile, hex, (size_t)n)) {
        VLelog(0, "Error writing pixel RGB values to PostScript file.\n");
        return 0;
      }
      // Counts bytes, not digits, on the current line and starts afresh with each row.
      c = (c + step) % PS_LINE_UNITS;
      if (c == 0 && !put(outfile, "\n", 1)) {
        VLelog(0, "Error writing newline character to PostScript file.\n");
        return 0;
      }
    }
    // A row never ends on a full line: 640 grey bytes leave 13 over and 1920 colour bytes leave 6.
    // This break therefore closes a partial line and adds no blank one.
    if (!put(outfile, "\n", 1)) {
      VLelog(0, "Error writing newline character to PostScript file.\n");
      return 0;
    }
    if (src->rowdone) src->rowdone(y);
  }

  // Pushing the buffered file out here makes a full disk count as a failed write.
  if (!put(outfile, PS_TRAILER, strlen(PS_TRAILER)) || fflush(outfile) != 0) {
    VLelog(0, "Error writing postamble to PostScript file.\n");
    return 0;
  }
  return 1;
}
