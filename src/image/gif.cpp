// GIF87a encoder with a hashed LZW string table.
//
// [SECTION] Module state
// [SECTION] Byte output
// [SECTION] Bit packer
// [SECTION] String table
// [SECTION] LZW compression
// [SECTION] Descriptors
// [SECTION] Public operations

#include "image/gif.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// ---------------------------------------------------------------------------
// [SECTION] Module state
// ---------------------------------------------------------------------------

namespace {

constexpr unsigned int GIF_MAX_STRINGS = 4096;  // codes are at most 12 bits
constexpr unsigned int GIF_MAX_BITS = 12;
constexpr unsigned int GIF_HASH_SIZE = 9973;  // prime, > 2 x GIF_MAX_STRINGS
constexpr unsigned int GIF_HASH_STEP = 2039;
constexpr unsigned int GIF_NONE = 0xFFFF;  // no code, no prefix, or table full
constexpr int GIF_BLOCK = 255;             // bytes of a full data sub-block

FILE* OutFile = nullptr;
bool OwnsOutFile = false;  // opened by GIF_Create (closed at the end) or the caller's (flushed)

unsigned char Buffer[256];
int Index;     // byte of Buffer being filled
int BitsLeft;  // free bits in Buffer[Index], 8 when it is empty

unsigned int NumStrings;          // next free code
unsigned char* StrChr = nullptr;  // [GIF_MAX_STRINGS] last character of each string
unsigned int* StrNxt = nullptr;   // [GIF_MAX_STRINGS] prefix code of each string
// [GIF_HASH_SIZE] codes by hash slot. A slot holds the string's prefix (12
// bits) and character (8) above its code (12), so a probe reads one word.
// All ones never occurs: a prefix is always below its string's code.
// Single characters are found without the table and take no slot.
unsigned int* StrHsh = nullptr;
constexpr unsigned int GIF_EMPTY_SLOT = 0xFFFFFFFF;

int NumColors;        // power of two, or 0
int BitsPrPrimColor;  // bits per primary colour of GIF_SetColor's values
unsigned int ScreenWidth, ScreenHeight;
unsigned int ImageLeft, ImageTop, ImageWidth, ImageHeight;
unsigned char* GIFColorTable = nullptr;  // NumColors x (red, green, blue)

struct ScreenDescriptor {
  unsigned int LocalScreenWidth;
  unsigned int LocalScreenHeight;
  unsigned char GlobalColorTableSize;  // bits 0..2
  unsigned char SortFlag;              // bit 3
  unsigned char ColorResolution;       // bits 4..6
  unsigned char GlobalColorTableFlag;  // bit 7
  unsigned char BackgroundColorIndex;
  unsigned char PixelAspectRatio;
};

struct ImageDescriptor {
  unsigned char Separator;
  unsigned int LeftPosition;
  unsigned int TopPosition;
  unsigned int Width;
  unsigned int Height;
  unsigned char LocalColorTableSize;  // bits 0..2
  unsigned char Reserved;             // bits 3..4
  unsigned char SortFlag;             // bit 5
  unsigned char InterlaceFlag;        // bit 6
  unsigned char LocalColorTableFlag;  // bit 7
};

// ---------------------------------------------------------------------------
// [SECTION] Byte output
// ---------------------------------------------------------------------------

// A write also fails when an earlier buffered write of the stream failed.
int Write(const void* buf, size_t len) {
  if (fwrite(buf, 1, len, OutFile) != len || ferror(OutFile)) return GIF_RESULT_WRITE;
  return GIF_RESULT_OK;
}

int WriteByte(unsigned int b) {
  unsigned char c = (unsigned char)b;
  return Write(&c, 1);
}

int WriteWord(unsigned int w) {
  unsigned char c[2] = {(unsigned char)(w & 0xFF), (unsigned char)((w >> 8) & 0xFF)};
  return Write(c, 2);
}

// Never replaces an existing file.
int GIFPCreate(const char* filename) {
  OutFile = fopen(filename, "wbx");
  OwnsOutFile = true;
  return OutFile ? GIF_RESULT_OK : GIF_RESULT_CREATE;
}

// Closes the output; GIF_RESULT_WRITE when the last buffered bytes could not be written.
int Close() {
  if (!OutFile) return GIF_RESULT_OK;
  int bad = (OwnsOutFile ? fclose(OutFile) : fflush(OutFile)) != 0;
  OutFile = nullptr;
  return bad ? GIF_RESULT_WRITE : GIF_RESULT_OK;
}

// ---------------------------------------------------------------------------
// [SECTION] Bit packer
// ---------------------------------------------------------------------------

void InitBitFile() {
  Index = 0;
  Buffer[0] = 0;
  BitsLeft = 8;
}

// Codes go least significant bit first, each byte filled from its low bits up.
int WriteBits(unsigned int bits, int numbits) {
  int placed = 0;
  do {
    if ((Index == GIF_BLOCK - 1 && BitsLeft == 0) || Index > GIF_BLOCK - 1) {
      unsigned char len = GIF_BLOCK;
      if (fwrite(&len, 1, 1, OutFile) != 1 || fwrite(Buffer, 1, GIF_BLOCK, OutFile) != GIF_BLOCK) return -1;
      InitBitFile();
    }
    if (numbits > BitsLeft) {
      Buffer[Index] |= (unsigned char)((bits & ((1u << BitsLeft) - 1)) << (8 - BitsLeft));
      placed += BitsLeft;
      bits >>= BitsLeft;
      numbits -= BitsLeft;
      Buffer[++Index] = 0;
      BitsLeft = 8;
    } else {
      Buffer[Index] |= (unsigned char)((bits & ((1u << numbits) - 1)) << (8 - BitsLeft));
      BitsLeft -= numbits;
      placed += numbits;
      numbits = 0;
    }
  } while (numbits > 0);
  return placed;
}

int ResetOutBitFile() {
  int len = Index + (BitsLeft < 8 ? 1 : 0);
  if (len != 0) {
    unsigned char lenbyte = (unsigned char)len;
    if (fwrite(&lenbyte, 1, 1, OutFile) != 1 || fwrite(Buffer, 1, (size_t)len, OutFile) != (size_t)len) return -1;
  }
  InitBitFile();
  return 0;
}

// ---------------------------------------------------------------------------
// [SECTION] String table
// ---------------------------------------------------------------------------

void FreeStrtab() {
  free(StrChr);
  free(StrNxt);
  free(StrHsh);
  StrChr = nullptr;
  StrNxt = nullptr;
  StrHsh = nullptr;
}

int AllocStrtab() {
  FreeStrtab();
  StrChr = (unsigned char*)malloc(GIF_MAX_STRINGS);
  StrNxt = (unsigned int*)malloc(GIF_MAX_STRINGS * sizeof(unsigned int));
  StrHsh = (unsigned int*)malloc(GIF_HASH_SIZE * sizeof(unsigned int));
  if (!StrChr || !StrNxt || !StrHsh) {
    FreeStrtab();
    return GIF_RESULT_MEMORY;
  }
  return GIF_RESULT_OK;
}

// With up to 16 colours every key is below the table size, and the division is skipped.
inline unsigned int HashSlot(unsigned int index, unsigned int b) {
  unsigned int key = (b << 8) ^ index;
  return key < GIF_HASH_SIZE ? key : key % GIF_HASH_SIZE;
}

inline unsigned int NextSlot(unsigned int h) {
  h += GIF_HASH_STEP;
  return h >= GIF_HASH_SIZE ? h - GIF_HASH_SIZE : h;
}

inline unsigned int SlotKey(unsigned int index, unsigned int b) { return (index << 8 | b) << 12; }

unsigned int AddCharString(unsigned int index, unsigned int b) {
  if (NumStrings >= GIF_MAX_STRINGS) return GIF_NONE;
  if (index != GIF_NONE) {
    unsigned int h = HashSlot(index, b);
    while (StrHsh[h] != GIF_EMPTY_SLOT) h = NextSlot(h);
    StrHsh[h] = SlotKey(index, b) | NumStrings;
  }
  StrChr[NumStrings] = (unsigned char)b;
  StrNxt[NumStrings] = index;
  return NumStrings++;
}

inline unsigned int FindCharString(unsigned int index, unsigned int b) {
  if (index == GIF_NONE) return b;
  const unsigned int key = SlotKey(index, b);
  unsigned int h = HashSlot(index, b);
  unsigned int slot;
  while ((slot = StrHsh[h]) != GIF_EMPTY_SLOT) {
    if ((slot & ~0xFFFu) == key) return slot & 0xFFF;
    h = NextSlot(h);
  }
  return GIF_NONE;
}

// Leaves the single characters, the clear code and the end code.
void ClearStrtab(int codesize) {
  NumStrings = 0;
  for (unsigned int i = 0; i < GIF_HASH_SIZE; i++) StrHsh[i] = GIF_EMPTY_SLOT;
  unsigned int n = (1u << codesize) + 2;
  for (unsigned int i = 0; i < n; i++) AddCharString(GIF_NONE, i & 0xFF);
}

// ---------------------------------------------------------------------------
// [SECTION] LZW compression
// ---------------------------------------------------------------------------

// The image's pixels row by row from the top, each row from the left. The
// compression loop keeps its own copy, so the cursor stays in registers
// across the pixel callback.
struct PixelCursor {
  unsigned int x, y;  // RelPixX, RelPixY: the next pixel inside the image
  unsigned int left, top, width, height;
  unsigned int mask;  // keeps pixels inside the code size's alphabet
  GIFPixelFunc get;   // GIFGetPixel

  int InputByte() {
    if (y >= height) return -1;
    int pixel = get((int)(left + x), (int)(top + y));
    if (++x >= width) {
      x = 0;
      y++;
    }
    return (int)((unsigned int)pixel & mask);
  }
};

// Write failures of the bit packer are found by the next checked write.
int LZW_Compress(int codesize, const PixelCursor* input) {
  PixelCursor in = *input;
  InitBitFile();
  int r = AllocStrtab();
  if (r != GIF_RESULT_OK) return r;
  ClearStrtab(codesize);

  const unsigned int clearcode = 1u << codesize;
  const unsigned int endcode = clearcode + 1;
  int width = codesize + 1;
  unsigned int limit = (1u << width) - 1;

  WriteBits(clearcode, width);
  unsigned int prefix = GIF_NONE;
  int c;
  while ((c = in.InputByte()) != -1) {
    unsigned int found = FindCharString(prefix, (unsigned int)c);
    if (found != GIF_NONE) {
      prefix = found;
      continue;
    }
    WriteBits(prefix, width);
    unsigned int code = AddCharString(prefix, (unsigned int)c);
    if (code > limit) {
      if (++width > (int)GIF_MAX_BITS) {
        WriteBits(clearcode, GIF_MAX_BITS);
        ClearStrtab(codesize);
        width = codesize + 1;
      }
      limit = (1u << width) - 1;
    }
    prefix = (unsigned int)c;
  }
  if (prefix != GIF_NONE) WriteBits(prefix, width);
  WriteBits(endcode, width);

  ResetOutBitFile();
  FreeStrtab();
  return GIF_RESULT_OK;
}

// ---------------------------------------------------------------------------
// [SECTION] Descriptors
// ---------------------------------------------------------------------------

int WriteScreenDescriptor(const ScreenDescriptor* sd) {
  unsigned char packed =
      (unsigned char)((sd->GlobalColorTableSize & 0x07) | ((sd->SortFlag & 0x01) << 3) |
                      ((sd->ColorResolution & 0x07) << 4) | ((sd->GlobalColorTableFlag & 0x01) << 7));
  if (WriteWord(sd->LocalScreenWidth) || WriteWord(sd->LocalScreenHeight) || WriteByte(packed) ||
      WriteByte(sd->BackgroundColorIndex) || WriteByte(sd->PixelAspectRatio))
    return GIF_RESULT_WRITE;
  return GIF_RESULT_OK;
}

int WriteImageDescriptor(const ImageDescriptor* id) {
  unsigned char packed =
      (unsigned char)((id->LocalColorTableSize & 0x07) | ((id->Reserved & 0x03) << 3) | ((id->SortFlag & 0x01) << 5) |
                      ((id->InterlaceFlag & 0x01) << 6) | ((id->LocalColorTableFlag & 0x01) << 7));
  if (WriteByte(id->Separator) || WriteWord(id->LeftPosition) || WriteWord(id->TopPosition) || WriteWord(id->Width) ||
      WriteWord(id->Height) || WriteByte(packed))
    return GIF_RESULT_WRITE;
  return GIF_RESULT_OK;
}

void FreeColorTable() {
  free(GIFColorTable);
  GIFColorTable = nullptr;
}

// A failed file is closed at once, without a trailer.
int Fail(int result) {
  Close();
  FreeColorTable();
  return result;
}

}  // namespace

// ---------------------------------------------------------------------------
// [SECTION] Public operations
// ---------------------------------------------------------------------------

int BitsNeeded(unsigned int n) {
  if (n == 0) return 0;
  int bits = 1;
  for (n--; n >>= 1;) bits++;
  return bits;
}

namespace {

// The header and the logical screen descriptor into OutFile.
int Begin(int width, int height, int numcolors, int colorres) {
  NumColors = numcolors > 0 ? 1 << BitsNeeded((unsigned int)numcolors) : 0;
  BitsPrPrimColor = colorres;
  ScreenWidth = (unsigned int)width;
  ScreenHeight = (unsigned int)height;

  if (Write("GIF87a", 6) != GIF_RESULT_OK) return Fail(GIF_RESULT_WRITE);

  ScreenDescriptor sd;
  sd.LocalScreenWidth = ScreenWidth;
  sd.LocalScreenHeight = ScreenHeight;
  sd.GlobalColorTableFlag = NumColors ? 1 : 0;
  sd.GlobalColorTableSize = NumColors ? (unsigned char)(BitsNeeded((unsigned int)NumColors) - 1) : 0;
  sd.SortFlag = 0;
  sd.ColorResolution = (unsigned char)(colorres - 1);
  sd.BackgroundColorIndex = 0;
  sd.PixelAspectRatio = 0;
  if (WriteScreenDescriptor(&sd) != GIF_RESULT_OK) return Fail(GIF_RESULT_WRITE);

  FreeColorTable();
  if (NumColors == 0) return GIF_RESULT_OK;
  GIFColorTable = (unsigned char*)calloc((size_t)NumColors, 3);
  if (!GIFColorTable) return Fail(GIF_RESULT_MEMORY);
  return GIF_RESULT_OK;
}

}  // namespace

int GIF_Create(const char* filename, int width, int height, int numcolors, int colorres) {
  Close();  // a file left open by an unfinished sequence
  if (GIFPCreate(filename) != GIF_RESULT_OK) return GIF_RESULT_CREATE;
  return Begin(width, height, numcolors, colorres);
}

int GIF_CreateOn(FILE* out, int width, int height, int numcolors, int colorres) {
  Close();
  if (!out) return GIF_RESULT_CREATE;
  OutFile = out;
  OwnsOutFile = false;
  return Begin(width, height, numcolors, colorres);
}

void GIF_SetColor(int colornum, int red, int green, int blue) {
  if (!GIFColorTable || colornum < 0 || colornum >= NumColors) return;
  int m = (1 << BitsPrPrimColor) - 1;
  if (m <= 0) return;
  unsigned char* entry = GIFColorTable + 3 * colornum;
  entry[0] = (unsigned char)(red * 255 / m);
  entry[1] = (unsigned char)(green * 255 / m);
  entry[2] = (unsigned char)(blue * 255 / m);
}

int GIF_CompressImage(int left, int top, int width, int height, GIFPixelFunc getpixel) {
  if (!OutFile || !getpixel) return Fail(GIF_RESULT_WRITE);
  if (width < 0) {
    left = 0;
    width = (int)ScreenWidth;
  }
  if (height < 0) {
    top = 0;
    height = (int)ScreenHeight;
  }
  if (left < 0) left = 0;
  if (top < 0) top = 0;
  ImageLeft = (unsigned int)left;
  ImageTop = (unsigned int)top;
  ImageWidth = (unsigned int)width;
  ImageHeight = (unsigned int)height;

  if (NumColors != 0 && Write(GIFColorTable, (size_t)NumColors * 3) != GIF_RESULT_OK) return Fail(GIF_RESULT_WRITE);

  ImageDescriptor id;
  id.Separator = 0x2C;
  id.LeftPosition = ImageLeft;
  id.TopPosition = ImageTop;
  id.Width = ImageWidth;
  id.Height = ImageHeight;
  id.LocalColorTableSize = 0;
  id.Reserved = 0;
  id.SortFlag = 0;
  id.InterlaceFlag = 0;
  id.LocalColorTableFlag = 0;
  if (WriteImageDescriptor(&id) != GIF_RESULT_OK) return Fail(GIF_RESULT_WRITE);

  int codesize = BitsNeeded((unsigned int)NumColors);
  if (codesize == 1) codesize = 2;
  if (WriteByte((unsigned int)codesize) != GIF_RESULT_OK) return Fail(GIF_RESULT_WRITE);

  PixelCursor cursor = {0, 0, ImageLeft, ImageTop, ImageWidth, ImageHeight, (1u << codesize) - 1, getpixel};
  if (ImageWidth == 0) cursor.y = ImageHeight;  // an image without columns has no pixels
  int r = LZW_Compress(codesize, &cursor);
  if (r != GIF_RESULT_OK) return Fail(r);
  if (WriteByte(0) != GIF_RESULT_OK) return Fail(GIF_RESULT_WRITE);
  return GIF_RESULT_OK;
}

int GIF_Close() {
  if (!OutFile) return Fail(GIF_RESULT_WRITE);
  int r = WriteByte(0x3B);
  int c = Close();
  FreeColorTable();
  return r != GIF_RESULT_OK ? r : c;
}
