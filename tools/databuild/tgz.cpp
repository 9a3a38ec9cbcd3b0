/*
 * Unpacks the whole gzip file into memory, then walks the tar headers from block to block until
 * the wanted member turns up. A long-name entry carries no file of its own: its body is held and
 * replaces the name in the header that follows.
 */
#include "tgz.h"

#include <zlib.h>

#include <cstring>

#include "dbcommon.h"

constexpr size_t TAR_BLOCK = 512;

static std::string gunzip_file(const std::string& path) {
  gzFile f = gzopen(path.c_str(), "rb");
  if (!f) dbfail(path, 0, "cannot open the file");
  std::string data;
  char buf[65536];
  int n;
  while ((n = gzread(f, buf, sizeof buf)) > 0) data.append(buf, n);
  int err = 0;
  const char* msg = gzerror(f, &err);
  // The message belongs to the gzip handle, so it is copied before gzclose frees it.
  std::string problem = n < 0 ? std::string(msg ? msg : "gzip read error") : std::string();
  gzclose(f);
  if (n < 0) dbfail(path, 0, "gzip data: %s", problem.c_str());
  return data;
}

// A NUL-padded header field as text.
static std::string field(const char* p, size_t n) { return std::string(p, strnlen(p, n)); }

// Reads octal digits up to a NUL, a space or the field's end: "644 " gives 420. A field without
// digits returns false.
static bool octal(const char* p, size_t n, size_t* value) {
  size_t v = 0;
  bool any = false;
  for (size_t i = 0; i < n && p[i] && p[i] != ' '; i++) {
    if (p[i] < '0' || p[i] > '7') return false;
    v = v * 8 + (p[i] - '0');
    any = true;
  }
  *value = v;
  return any;
}

std::string tgz_member(const std::string& archive, const std::string& member) {
  std::string tar = gunzip_file(archive);
  size_t pos = 0;
  std::string longname;
  while (pos + TAR_BLOCK <= tar.size()) {
    const char* h = tar.data() + pos;
    if (h[0] == 0) break;  // end-of-archive block
    size_t size;
    if (!octal(h + 124, 12, &size)) dbfail(archive, 0, "tar header at byte %zu has no size", pos);
    char type = h[156];
    size_t body = pos + TAR_BLOCK;
    if (body + size > tar.size()) dbfail(archive, 0, "tar member at byte %zu is cut short", pos);
    std::string name = field(h, 100);
    // The ustar format splits a long path, with the leading directories in the prefix field at
    // 345.
    if (memcmp(h + 257, "ustar", 5) == 0 && h[345]) name = field(h + 345, 155) + "/" + name;
    if (!longname.empty()) {
      name = longname;
      longname.clear();
    }
    if (type == 'L') {
      longname = field(tar.data() + body, size);
    } else if (type == '0' || type == '\0') {
      // The slash keeps the match to whole path parts: "a.csv" matches "x/a.csv" but not "xa.csv".
      bool match =
          name == member || (name.size() > member.size() &&
                             name.compare(name.size() - member.size() - 1, std::string::npos, "/" + member) == 0);
      if (match) return tar.substr(body, size);
    }
    // Bodies are padded to full blocks, so 513 bytes advance 1024 and 0 bytes advance none.
    pos = body + (size + TAR_BLOCK - 1) / TAR_BLOCK * TAR_BLOCK;
  }
  dbfail(archive, 0, "no member \"%s\" in the archive", member.c_str());
}
