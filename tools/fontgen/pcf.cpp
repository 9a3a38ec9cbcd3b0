// The compiled font format: a table of contents, then tables each starting
// with a little-endian format word that says the byte order, bit order and
// row padding of the rest of that table.

#include "pcf.h"

#include <zlib.h>

#include <cstdio>

namespace {

enum TableType : uint32_t {
  T_PROPERTIES = 1 << 0,
  T_ACCELERATORS = 1 << 1,
  T_METRICS = 1 << 2,
  T_BITMAPS = 1 << 3,
  T_ENCODINGS = 1 << 5,
  T_BDF_ACCELERATORS = 1 << 8,
};

constexpr uint32_t F_COMPRESSED_METRICS = 0x100;
constexpr uint32_t F_MSB_BYTES = 1 << 2;
constexpr uint32_t F_MSB_BITS = 1 << 3;
// Masks off the low byte, which holds the order and padding flags, so that the rest can be
// compared with F_COMPRESSED_METRICS.
constexpr uint32_t F_FORMAT_KIND = 0xFFFFFF00;

struct Table {
  uint32_t type, format, size, offset;
};

// Bounds-checked reads from one table.
class Cursor {
 public:
  // Starts little-endian. The vector is held by reference and must outlive the cursor.
  Cursor(const std::vector<uint8_t>& b, size_t at, size_t end) : b_(b), at_(at), end_(end) {}
  bool ok() const { return ok_; }
  size_t at() const { return at_; }
  void seek(size_t at) { at_ = at; }
  void msb(bool m) { msb_ = m; }
  uint32_t u8() {
    if (!need(1)) return 0;
    return b_[at_++];
  }
  uint32_t u16() {
    if (!need(2)) return 0;
    uint32_t a = b_[at_], c = b_[at_ + 1];
    at_ += 2;
    return msb_ ? (a << 8 | c) : (c << 8 | a);
  }
  uint32_t u32() {
    if (!need(4)) return 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; i++) {
      uint32_t byte = b_[at_ + i];
      v |= msb_ ? byte << (8 * (3 - i)) : byte << (8 * i);
    }
    at_ += 4;
    return v;
  }
  // The cast to 16 bits restores the sign: 0xFFFE becomes -2, not 65534.
  int s16() { return (int16_t)u16(); }
  int s32() { return (int32_t)u32(); }
  const uint8_t* bytes(size_t n) {
    if (!need(n)) return nullptr;
    const uint8_t* p = b_.data() + at_;
    at_ += n;
    return p;
  }

 private:
  // A failed read is remembered: every later read also fails and the number readers return 0.
  // Callers can therefore read a run of fields and test ok() once at the end. Testing at_ > end_
  // first keeps the subtraction from wrapping when a table's offset lies past the end of the file.
  bool need(size_t n) {
    if (!ok_ || at_ > end_ || end_ - at_ < n) ok_ = false;
    return ok_;
  }
  const std::vector<uint8_t>& b_;
  size_t at_, end_;
  bool msb_ = false;
  bool ok_ = true;
};

struct Metric {
  int lsb, rsb, width, ascent, descent;
};

// Takes the first entry of the type. Without a match, *t is left as it was.
bool find(const std::vector<Table>& toc, uint32_t type, Table* t) {
  for (const Table& e : toc)
    if (e.type == type) {
      *t = e;
      return true;
    }
  return false;
}

// Opens a table: reads its format word and sets the byte order of the rest.
Cursor open(const std::vector<uint8_t>& b, const Table& t, uint32_t* format) {
  // A table's end is clamped to the file's: the last one may be declared longer.
  size_t end = (size_t)t.offset + t.size;
  // The format word is read before msb() is called because it is little-endian even in a table
  // whose other numbers are big-endian.
  Cursor c(b, t.offset, end > b.size() ? b.size() : end);
  *format = c.u32();
  c.msb(*format & F_MSB_BYTES);
  return c;
}

// Fills one Metric per glyph, in file order; read_bitmaps() pairs its bitmaps with them by
// position.
bool read_metrics(const std::vector<uint8_t>& b, const Table& t, std::vector<Metric>* out) {
  uint32_t format;
  Cursor c = open(b, t, &format);
  bool compressed = (format & F_FORMAT_KIND) == F_COMPRESSED_METRICS;
  // The compressed form has a 16-bit count, the other a 32-bit one. No table can hold more entries
  // than the file has bytes, so a larger count is refused before it can cause a huge allocation.
  size_t n = compressed ? c.u16() : c.u32();
  if (!c.ok() || n > b.size()) return false;
  out->resize(n);
  for (Metric& m : *out) {
    if (compressed) {
      // Compressed values are single bytes biased by 0x80: 0x85 means 5 and 0x7E means -2.
      m.lsb = (int)c.u8() - 0x80;
      m.rsb = (int)c.u8() - 0x80;
      m.width = (int)c.u8() - 0x80;
      m.ascent = (int)c.u8() - 0x80;
      m.descent = (int)c.u8() - 0x80;
    } else {
      m.lsb = c.s16();
      m.rsb = c.s16();
      m.width = c.s16();
      m.ascent = c.s16();
      m.descent = c.s16();
      c.u16();  // attributes
    }
  }
  return c.ok();
}

// Mirrors a byte, so 0x01 becomes 0x80 and 0x06 becomes 0x60.
uint8_t reverse_bits(uint8_t v) {
  uint8_t r = 0;
  for (int i = 0; i < 8; i++) r = (uint8_t)(r << 1 | ((v >> i) & 1));
  return r;
}

bool read_bitmaps(const std::vector<uint8_t>& b, const Table& t, const std::vector<Metric>& metrics,
                  std::vector<PcfGlyph>* glyphs) {
  uint32_t format;
  Cursor c = open(b, t, &format);
  size_t n = c.u32();
  // Bitmaps carry no box sizes of their own, so there must be exactly one metric for each.
  if (!c.ok() || n != metrics.size()) return false;
  std::vector<uint32_t> offsets(n);
  for (uint32_t& o : offsets) o = c.u32();
  // The table gives the size of the bitmap data for each of the four row paddings; the low two
  // bits of the format select the one in use.
  uint32_t sizes[4];
  for (uint32_t& s : sizes) s = c.u32();
  int pad = 1 << (format & 3);
  int unit = 1 << ((format >> 4) & 3);
  uint32_t total = sizes[format & 3];
  const uint8_t* data = c.bytes(total);
  if (data == nullptr) return false;
  glyphs->resize(n);
  for (size_t i = 0; i < n; i++) {
    const Metric& m = metrics[i];
    PcfGlyph& g = (*glyphs)[i];
    g.advance = m.width;
    g.left = m.lsb;
    g.top = m.ascent;
    // The bitmap's box comes from the bearings and is separate from the advance: lsb 1 and rsb 6
    // give 5 columns starting 1 pixel right of the pen, whatever the width.
    g.width = m.rsb - m.lsb;
    g.rows = m.ascent + m.descent;
    if (g.width < 0 || g.rows < 0) return false;
    // Whole bytes for the columns, rounded up to the row padding: 9 columns need 2 bytes, which
    // become 4 with a padding of 4.
    size_t stride = ((size_t)(g.width + 7) / 8 + pad - 1) / pad * pad;
    // The offset is tested first so that total - offsets[i] cannot wrap. Passing both tests keeps
    // every row read below inside the data.
    if (offsets[i] > total || stride * g.rows > total - offsets[i]) return false;
    g.ink.assign(g.rows, std::vector<uint8_t>(g.width, 0));
    std::vector<uint8_t> line(stride);
    for (int r = 0; r < g.rows; r++) {
      const uint8_t* src = data + offsets[i] + stride * r;
      // Bring each row to most significant byte and bit first.
      for (size_t k = 0; k < stride; k++) {
        size_t from = k;
        if (!(format & F_MSB_BYTES) && unit > 1 && (size_t)unit <= stride)
          from = k / unit * unit + (unit - 1 - k % unit);
        line[k] = (format & F_MSB_BITS) ? src[from] : reverse_bits(src[from]);
      }
      // The leftmost column is the top bit of its byte: column 9 is bit 6 of line[1].
      for (int col = 0; col < g.width; col++) g.ink[r][col] = (line[col >> 3] >> (7 - (col & 7))) & 1;
    }
  }
  return true;
}

bool read_encodings(const std::vector<uint8_t>& b, const Table& t, size_t nglyphs, PcfFont* font) {
  uint32_t format;
  Cursor c = open(b, t, &format);
  int min2 = c.s16(), max2 = c.s16(), min1 = c.s16(), max1 = c.s16();
  int def = c.s16();
  // Both code bytes must have ordered ranges within 0..255, which also keeps the index table at
  // 65536 entries or fewer.
  if (!c.ok() || min2 > max2 || min1 > max1 || max2 > 255 || max1 > 255 || min1 < 0 || min2 < 0) return false;
  int cols = max2 - min2 + 1;
  std::vector<int> index((size_t)cols * (max1 - min1 + 1));
  for (int& v : index) {
    uint32_t raw = c.u16();
    // 0xFFFF marks a code without a glyph. An index past the glyph list is treated the same way,
    // so whatever is stored is either -1 or a valid position in font->glyphs.
    v = raw == 0xFFFF || raw >= nglyphs ? -1 : (int)raw;
  }
  if (!c.ok()) return false;
  // The table is a grid with a row per high byte and a column per low byte. With min1 0, min2 32
  // and max2 126 there are 95 columns, and code 65 is entry 33. Codes outside the grid give -1.
  auto lookup = [&](int code) {
    int b1 = code >> 8, b2 = code & 0xFF;
    if (b1 < min1 || b1 > max1 || b2 < min2 || b2 > max2) return -1;
    return index[(size_t)(b1 - min1) * cols + (b2 - min2)];
  };
  for (int code = 0; code < 256; code++) font->index_of[code] = lookup(code);
  // The file names the default character by its code, not its glyph index, so it goes through the
  // same lookup.
  font->default_char = lookup(def);
  return true;
}

bool read_accelerators(const std::vector<uint8_t>& b, const Table& t, PcfFont* font) {
  uint32_t format;
  Cursor c = open(b, t, &format);
  c.bytes(8);  // flags and padding
  font->ascent = c.s32();
  font->descent = c.s32();
  return c.ok();
}

}  // namespace

// On failure the font may already be partly filled, so the caller should use it only after a true
// result.
bool pcf_parse(const std::vector<uint8_t>& b, PcfFont* font, std::string* error) {
  Cursor c(b, 0, b.size());
  const uint8_t* magic = c.bytes(4);
  if (magic == nullptr || magic[0] != 1 || magic[1] != 'f' || magic[2] != 'c' || magic[3] != 'p') {
    *error = "not a compiled X11 font";
    return false;
  }
  size_t count = c.u32();
  if (!c.ok() || count > 64) {
    *error = "bad table of contents";
    return false;
  }
  std::vector<Table> toc(count);
  for (Table& t : toc) {
    t.type = c.u32();
    t.format = c.u32();
    t.size = c.u32();
    t.offset = c.u32();
  }
  if (!c.ok()) {
    *error = "bad table of contents";
    return false;
  }
  Table metrics_t, bitmaps_t, enc_t, accel_t;
  // The BDF accelerators are preferred; the plain ones are looked for only when those are absent.
  if (!find(toc, T_METRICS, &metrics_t) || !find(toc, T_BITMAPS, &bitmaps_t) || !find(toc, T_ENCODINGS, &enc_t) ||
      !(find(toc, T_BDF_ACCELERATORS, &accel_t) || find(toc, T_ACCELERATORS, &accel_t))) {
    *error = "a table the font needs is missing";
    return false;
  }
  // The order matters: read_bitmaps() needs the metrics for its box sizes, and read_encodings()
  // needs the glyph count to check its indices.
  std::vector<Metric> metrics;
  if (!read_metrics(b, metrics_t, &metrics)) {
    *error = "bad metrics table";
    return false;
  }
  if (!read_bitmaps(b, bitmaps_t, metrics, &font->glyphs)) {
    *error = "bad bitmap table";
    return false;
  }
  if (!read_encodings(b, enc_t, font->glyphs.size(), font)) {
    *error = "bad encoding table";
    return false;
  }
  if (!read_accelerators(b, accel_t, font)) {
    *error = "bad accelerator table";
    return false;
  }
  return true;
}

bool pcf_read_file(const std::string& path, PcfFont* font, std::string* error) {
  gzFile f = gzopen(path.c_str(), "rb");  // reads plain files as they are
  if (f == nullptr) {
    *error = "cannot open " + path;
    return false;
  }
  std::vector<uint8_t> bytes;
  uint8_t buf[65536];
  int n;
  while ((n = gzread(f, buf, sizeof buf)) > 0) bytes.insert(bytes.end(), buf, buf + n);
  // gzread() gives 0 at the end of the data and a negative number on an error, so only 0 means
  // that the whole file was read.
  bool read_ok = n == 0;
  gzclose(f);
  if (!read_ok) {
    *error = "cannot read " + path;
    return false;
  }
  // The parser's message does not say which file it concerns, so the path is put in front.
  if (!pcf_parse(bytes, font, error)) {
    *error = path + ": " + *error;
    return false;
  }
  return true;
}
