// Idioms of the packs that some edition of edict no longer lists at all. The
// content test takes the reading below for such an idiom only while the
// installed edict has no entry for it (an entry, where there is one, always
// decides), and only while edict still gives each half's reading on its own,
// so a row cannot hide a misspelt reading. Each row was checked by hand
// against the editions named in its reason.
#pragma once

namespace nurariko::testing {

struct DictionaryGap {
  const char16_t* jukugo;
  const char16_t* firstHalf;   // the reading of the first two kanji
  const char16_t* secondHalf;  // the reading of the last two
  const char* reason;
};

inline constexpr DictionaryGap kDictionaryGaps[] = {
    {u"滄海一滴", u"そうかい", u"いってき",
     "edict 2021.02.03 (Debian 12) lists そうかいいってき; 2024.08.08 (Debian 13) dropped the entry, "
     "while 滄海 and 一滴 keep these readings"},
    {u"勢力拮抗", u"せいりょく", u"きっこう",
     "edict 2021.02.03 and 2024.08.08 (Debian 12, 13) list せいりょくきっこう; 2025.11.06 (unstable) "
     "dropped the entry, while 勢力 and 拮抗 keep these readings"},
};

// Readings an older edition of edict misprints and a later one corrects: the
// packs keep the corrected reading, which the content test takes also where
// the installed edition still gives the misprint (and only then).
struct DictionaryCorrection {
  const char16_t* jukugo;
  const char16_t* reading;   // as the packs and the newer editions have it
  const char16_t* misprint;  // as the older edition gives it
  const char* reason;
};

inline constexpr DictionaryCorrection kDictionaryCorrections[] = {
    {u"哀毀骨立", u"あいきこつりつ", u"あいきこくりつ",
     "edict 2021.02.03 (Debian 12) gives あいきこくりつ; 2024.08.08 and 2025.11.06 (Debian 13, unstable) "
     "give あいきこつりつ, as 骨立 (こつりつ) is read on its own"},
};

}  // namespace nurariko::testing
