// Byte images of the model's records against hand-made golden bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/records.h"

// Hex text with blanks to bytes.
static std::string hex(const char* text) {
  std::string out;
  // The high digit waiting for its partner, or -1 between bytes.
  int hi = -1;
  for (const char* p = text; *p; p++) {
    // Only lower-case digits count. Any other character is skipped, even between the two digits of
    // a byte, so an upper-case digit would be lost without notice.
    int v = *p >= '0' && *p <= '9' ? *p - '0' : *p >= 'a' && *p <= 'f' ? *p - 'a' + 10 : -1;
    if (v < 0) continue;
    if (hi < 0) hi = v;
    else {
      // For "0a" this gives 0 << 4 | 10 = 10. A digit left over at the end is dropped, which the
      // size checks in the tests would show.
      out.push_back((char)(hi << 4 | v));
      hi = -1;
    }
  }
  return out;
}

// The explicit length keeps the zero bytes, at which a plain C string would end.
static std::string bytes(const unsigned char* p, int n) { return std::string((const char*)p, n); }

// 1.0 = 3ff0..., -2.5 = c004..., 0.25 = 3fd0..., 100 = 4059..., -999 = c08f38...
TEST(Records, ModelstructGolden) {
  // The image is 4 + 4 * 8 = 36 bytes, little-endian, with no padding between the integer and the
  // first double.
  Modelstruct m = {3, -2.5, 100.0, 0.25, 1.0};
  unsigned char out[MODELSTRUCT_BYTES];
  encode_modelstruct(&m, out);
  std::string gold =
      hex("03000000"
          "00000000000004c0"    // min -2.5
          "0000000000005940"    // max 100
          "000000000000d03f"    // target 0.25
          "000000000000f03f");  // weight 1
  // This must stop the test on a short text, since the decoder reads that many bytes from it.
  ASSERT_EQ(gold.size(), (size_t)MODELSTRUCT_BYTES);
  EXPECT_EQ(bytes(out, MODELSTRUCT_BYTES), gold);
  Modelstruct back;
  // Decoding starts from the hand-made bytes and not from the encoder's output, so a mistake
  // shared by both cannot cancel out.
  decode_modelstruct((const unsigned char*)gold.data(), &back);
  EXPECT_EQ(back.stat, 3);
  EXPECT_EQ(back.min, -2.5);
  EXPECT_EQ(back.max, 100.0);
  EXPECT_EQ(back.target, 0.25);
  EXPECT_EQ(back.weight, 1.0);
}

TEST(Records, RankGolden) {
  // The target comes before min and max here, unlike in Modelstruct. The four different bytes of
  // 0x01020304 make the byte order visible.
  Rank r = {-1, 0.25, -2.5, 100.0, 1.0, 0x01020304, -2};
  unsigned char out[RANK_BYTES];
  encode_rank(&r, out);
  std::string gold =
      hex("ffffffff"
          "000000000000d03f"  // target
          "00000000000004c0"  // min
          "0000000000005940"  // max
          "000000000000f03f"  // weight
          "04030201"          // targpos
          "feffffff");        // imppos
  ASSERT_EQ(gold.size(), (size_t)RANK_BYTES);
  EXPECT_EQ(bytes(out, RANK_BYTES), gold);
  Rank back;
  decode_rank((const unsigned char*)gold.data(), &back);
  EXPECT_EQ(back.stat, -1);
  EXPECT_EQ(back.target, 0.25);
  EXPECT_EQ(back.targpos, 0x01020304);
  EXPECT_EQ(back.imppos, -2);
}

TEST(Records, StatnamerecGolden) {
  Statnamerec s;
  // The encoder writes whole text fields, so the bytes after each terminator, the empty file name
  // and the unset flags must be zero to match the golden bytes.
  std::memset(&s, 0, sizeof s);
  std::strcpy(s.slabel, "Rain");
  std::strcpy(s.units, "inches");
  s.state_act = 1;
  s.hasa = 1;
  s.cntymin = 1.0;
  s.cntymax = 100.0;
  s.stmin = -2.5;
  s.stmax = 0.25;
  s.cntymean = -999.0;
  s.stmean = 1.0;
  s.value = 100.0;
  unsigned char out[STATNAMEREC_BYTES];
  encode_statnamerec(&s, out);
  // The texts take 20 + 20 + 3 bytes and the flags one, at offset 43; seven doubles bring the
  // record to 100. Bit 1 and bit 3 give 2 + 8 = 0x0a.
  std::string gold =
      hex("5261696e 00000000 00000000 00000000 00000000"  // "Rain"
          "696e6368 65730000 00000000 00000000 00000000"  // "inches"
          "000000"                                        // file
          "0a"                                            // state_act (bit 1), hasa (bit 3)
          "000000000000f03f 0000000000005940"             // cntymin, cntymax
          "00000000000004c0 000000000000d03f"             // stmin, stmax
          "0000000000388fc0 000000000000f03f"             // cntymean, stmean
          "0000000000005940");                            // value
  ASSERT_EQ(gold.size(), (size_t)STATNAMEREC_BYTES);
  EXPECT_EQ(bytes(out, STATNAMEREC_BYTES), gold);

  Statnamerec back;
  decode_statnamerec((const unsigned char*)gold.data(), &back);
  EXPECT_STREQ(back.slabel, "Rain");
  EXPECT_STREQ(back.units, "inches");
  EXPECT_EQ(back.county_act, 0);
  EXPECT_EQ(back.state_act, 1);
  EXPECT_EQ(back.hasflag, 0);
  EXPECT_EQ(back.hasa, 1);
  EXPECT_EQ(back.cntymean, -999.0);
  EXPECT_EQ(back.value, 100.0);
}

TEST(Records, StatnamerecDecodeTerminatesTexts) {
  unsigned char in[STATNAMEREC_BYTES];
  // No text in this input has a terminator, so the decoder must put one in the last place, leaving
  // 19 characters of 20.
  std::memset(in, 'A', sizeof in);
  // Of the low four bits only bit 0, county_act, is set; the set high bits must not leak into the
  // other flags.
  in[43] = 0xf1;  // bits 4..7 are not used
  Statnamerec back;
  decode_statnamerec(in, &back);
  EXPECT_EQ(std::strlen(back.slabel), (size_t)STAT_TEXT_LEN - 1);
  EXPECT_EQ(std::strlen(back.units), (size_t)STAT_TEXT_LEN - 1);
  EXPECT_EQ(back.county_act, 1);
  EXPECT_EQ(back.state_act, 0);
  EXPECT_EQ(back.hasflag, 0);
  EXPECT_EQ(back.hasa, 0);
}

TEST(Records, DecadeMigGolden) {
  CountyMigrationStruct m = {100.0, -2.5};
  unsigned char out[DECADEMIG_BYTES];
  encode_decademig(&m, out);
  // Two doubles in the order of the initialiser, 16 bytes; different values would show a swap.
  EXPECT_EQ(bytes(out, DECADEMIG_BYTES), hex("0000000000005940 00000000000004c0"));
}
