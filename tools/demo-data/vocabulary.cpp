/*
 * Holds the word and name tables for the twelve song categories and hands them out as one constant
 * array. Each Vocabulary entry in that array points its spans at the static tables above it, so
 * nothing is allocated and every span stays valid for the whole run. The shares of all entries add
 * up to 1000 per mille: 300 + 250 + 120 + 60 + 30 + 50 + 30 + 40 + 50 + 30 + 20 + 20.
 */
#include "vocabulary.h"

#include <array>

namespace {

using W = std::string_view;

// Genre ids of the songs database's genre table.
constexpr int Pop = 1, Rock = 2, Dangdut = 3, Ballad = 4, Jazz = 5, Rnb = 6, Keroncong = 7, Campursari = 8,
              HipHop = 9, Dance = 10, Religi = 11, AnakAnak = 12, Tradisional = 13;

// The Indonesian entry joins one to four of these with blanks into a title.
constexpr W indonesiaWords[] = {
    "CINTA",   "RINDU",   "HATI",  "KASIH",   "SAYANG",  "MALAM",     "BINTANG", "BULAN",   "HUJAN",
    "PERGI",   "KEMBALI", "SETIA", "JANJI",   "MIMPI",   "SENJA",     "LUKA",    "BAHAGIA", "SELAMANYA",
    "AKU",     "KAMU",    "DIA",   "UNTUKMU", "TANPAMU", "BERSAMAMU", "PELANGI", "RASA",    "YANG",
    "TAK",     "INGIN",   "SEPI",  "JALAN",   "CAHAYA",  "DUNIA",     "KITA",    "LAGI",    "TERAKHIR",
    "PERTAMA", "SURAT",   "DI",    "UJUNG",   "KISAH",   "KASIHKU",   "SEMUSIM", "TERINDAH"};
// With one or two given parts, a blank separator and familyFirst false, an artist here is one or
// two of these names followed by a family name.
constexpr W indonesiaGiven[] = {"DEWI",  "RINA",  "ANDI",  "BAYU",  "SITI",  "AGUS",  "PUTRI",
                                "RIZKY", "NADIA", "FAJAR", "INDAH", "YOGA",  "RATNA", "BUDI",
                                "MAYA",  "ARIEF", "LALA",  "DIMAS", "SEKAR", "TOMI"};
constexpr W indonesiaFamily[] = {"SURYANI",   "PRATAMA", "WIJAYA",   "SANTOSO", "LESTARI",
                                 "HIDAYAT",   "KUSUMA",  "NUGROHO",  "PERMANA", "SAPUTRA",
                                 "ANGGRAINI", "HALIM",   "SETIAWAN", "RAHMAN"};
// Pop is listed twice, so a uniform pick over this list draws it twice as often as any other genre
// in it.
constexpr int indonesiaGenres[] = {Pop, Pop, Rock, Dangdut, Ballad, Rnb, Keroncong};

// The Western entry allows up to five words a title, the most of any category; every other entry
// stops at three or four.
constexpr W westernWords[] = {"LOVE", "HEART",   "NIGHT", "DREAM",    "FIRE",   "RAIN",  "SUMMER",  "HOME",
                              "WILD", "FOREVER", "BABY",  "TONIGHT",  "GOLDEN", "ROAD",  "DANCE",   "BLUE",
                              "SKY",  "STAY",    "ALONE", "TOGETHER", "BROKEN", "YOU",   "ME",      "MY",
                              "THE",  "OF",      "IN",    "WITH",     "DON'T",  "I'M",   "CAN'T",   "HOLD",
                              "ON",   "LIGHTS",  "RIVER", "STONE",    "CITY",   "ANGEL", "WAITING", "TIME"};
constexpr W westernGiven[] = {"EMMA", "JACK",  "OLIVIA", "LUCAS", "GRACE", "NOAH",  "CHLOE", "RYAN",
                              "MIA",  "ETHAN", "ZOE",    "OWEN",  "LILY",  "DYLAN", "RUBY",  "MASON"};
constexpr W westernFamily[] = {"HART",  "COLE",  "REED",    "BLAKE", "MOORE", "HAYES",  "QUINN", "FOSTER",
                               "WELLS", "PRICE", "BENNETT", "LANE",  "FORD",  "PARKER", "STONE", "CARTER"};
constexpr int westernGenres[] = {Pop, Pop, Rock, Ballad, Jazz, Rnb, HipHop};

// The Mandarin entry joins two to four of these with no separator, the script being written
// without blanks.
constexpr W mandarinWords[] = {"爱", "月亮", "心",   "梦",   "你",   "我",   "的",   "永远", "朋友", "思念",
                               "雨", "夜",   "星空", "回忆", "温柔", "离开", "等待", "天空", "城市", "故事",
                               "海", "花",   "风",   "一生", "相逢", "今夜", "遥远", "青春"};
// Every given and family entry here is a single character, and the Mandarin entry asks for exactly
// two given parts, family first, with no separator, so each artist name is three characters long.
constexpr W mandarinGiven[] = {"小", "雅", "志", "美", "建", "慧", "家", "雨", "子", "俊",
                               "龙", "婷", "明", "玲", "华", "君", "豪", "晴", "涵", "杰"};
constexpr W mandarinFamily[] = {"周", "林", "陈", "王", "张", "李", "刘", "黄", "吴", "郑"};
constexpr int mandarinGenres[] = {Pop, Pop, Ballad, Rock};

// Regional words, joined with blanks, one to three to a title.
constexpr W daerahWords[] = {"TRESNO",  "ATI",     "KANGEN", "WENGI",  "LINTANG",  "NENG",
                             "GEULIS",  "BANDUNG", "INANG",  "HASIAN", "TAO",      "TOBA",
                             "RANAH",   "MINANG",  "BUNDO",  "RANTAU", "NONA",     "MANIS",
                             "KAMPUNG", "TANAH",   "LAUT",   "PULAU",  "SAMPEYAN", "DALAN"};
constexpr W daerahGiven[] = {"SUMARNI", "DARSO", "NINING", "TIGOR", "BUTET",
                             "UCOK",    "ERNI",  "JOKO",   "NANING"};
constexpr W daerahFamily[] = {"SIMANJUNTAK", "SITUMORANG", "SUWARNO",    "RUSMANA",
                              "SUTAN",       "MARPAUNG",   "PANGARIBUAN"};
// Only regional genres here; Dangdut is shared with the Indonesian list.
constexpr int daerahGenres[] = {Tradisional, Campursari, Dangdut};

constexpr W childrenWords[] = {"BALON",  "PELANGI", "KUPU",   "BINTANG", "KECIL",   "AYAM", "BEBEK",  "NAIK",
                               "KERETA", "SEKOLAH", "BONEKA", "LUCU",    "GEMBIRA", "TOPI", "BURUNG", "PAGI"};
// These are forms of address rather than names; with exactly one given part and familyFirst false,
// an artist reads as the address, a blank, then one of the names below.
constexpr W childrenGiven[] = {"KAK", "TANTE", "OM", "ADIK"};
constexpr W childrenFamily[] = {"RINA", "SENI", "DODI", "CERIA", "MELATI", "TIKA"};
constexpr int childrenGenres[] = {AnakAnak};

constexpr W malaysiaWords[] = {"KASIH", "SAYANG",  "JIWA",  "RINDU",    "CINTA",    "HATI",    "SEMALAM",
                               "GADIS", "PERMATA", "LAGU",  "KENANGAN", "SETIA",    "AIRMATA", "KEKASIH",
                               "ABADI", "PUTERI",  "SURIA", "BAYU",     "SEMPADAN", "PUSARA"};
constexpr W malaysiaGiven[] = {"AZLAN", "FAUZIAH", "ZAINAL", "NORAZAH", "HAFIZ", "SHARIFAH", "AMIR", "ZIANA"};
constexpr W malaysiaFamily[] = {"HASSAN", "ISMAIL", "OMAR", "YUSOF", "ABDULLAH", "RAZAK"};
constexpr int malaysiaGenres[] = {Pop, Rock, Ballad};

constexpr W indiaWords[] = {"DIL",   "PYAAR", "MOHABBAT", "TERE", "MERE",    "SAJNA", "CHAND", "JAAN",
                            "KABHI", "HUM",   "TUM",      "ISHQ", "ZINDAGI", "SAPNE", "NAINA", "DHOOP"};
constexpr W indiaGiven[] = {"ARJUN", "PRIYA", "RAHUL", "ANJALI", "VIKRAM", "KAVYA", "ROHAN", "MEERA"};
constexpr W indiaFamily[] = {"SHARMA", "KAPOOR", "MEHTA", "RAO", "SINGH", "IYER", "BANERJEE"};
constexpr int indiaGenres[] = {Pop, Dance, Ballad};

// The Japanese entry takes one to three of these with no separator between them.
constexpr W jepangWords[] = {"桜",   "夜空", "君",   "恋",     "夢",       "涙",         "約束",
                             "花火", "青い", "風",   "明日",   "さよなら", "ありがとう", "星",
                             "雪",   "春",   "東京", "想い出", "ひかり",   "空"};
// With one given part, family first and no separator, an artist is a family name written directly
// before one of these.
constexpr W jepangGiven[] = {"美咲", "翔太", "結衣", "大輔", "さくら", "健太", "愛",   "直樹",
                             "陽菜", "蓮",   "優子", "拓也", "彩",     "悠斗", "真央", "亮"};
constexpr W jepangFamily[] = {"佐藤", "鈴木", "高橋", "田中", "渡辺", "伊藤", "山本", "中村", "小林", "加藤"};
constexpr int jepangGenres[] = {Pop, Rock, Ballad};

constexpr W koreaWords[] = {"사랑", "너",   "나",   "밤", "별",   "하늘", "눈물", "기억", "우리",
                            "그대", "봄날", "안녕", "꿈", "바람", "시간", "약속", "노래", "오늘"};
// Single syllables: the Korean entry takes exactly two of these directly after one family
// syllable, joining names with no separator even though its titles keep blanks between words.
constexpr W koreaGiven[] = {"민", "준", "서", "연", "지", "훈", "하", "은",
                            "도", "윤", "수", "빈", "예", "린", "태", "양"};
constexpr W koreaFamily[] = {"김", "이", "박", "최", "정", "강", "조", "윤"};
constexpr int koreaGenres[] = {Pop, Pop, Ballad, HipHop, Dance};

constexpr W rohaniWords[] = {"TUHAN",  "KASIH", "ANUGERAH", "SYUKUR", "TERANG",   "DAMAI",  "PUJI",   "KUDUS",
                             "BERKAT", "HATI",  "HIDUP",    "SETIA",  "SUKACITA", "JIWAKU", "SELALU", "BAPA"};
// Group kinds standing in the given-name place; some entries here and among the family names
// contain blanks themselves, so a name can have more words than parts.
constexpr W rohaniGiven[] = {"PADUAN SUARA", "KELOMPOK", "VOKAL GRUP"};
constexpr W rohaniFamily[] = {"HARAPAN", "SUKACITA", "EFATA", "IMANUEL", "KASIH KARUNIA", "BETANIA"};
constexpr int rohaniGenres[] = {Religi};

constexpr W houseWords[] = {"BASS",  "GROOVE", "FEEL",   "BODY",   "MOVE",   "DEEP",  "NIGHT", "CLUB",
                            "HOUSE", "SOUL",   "RHYTHM", "GOYANG", "JUNGLE", "FUNKY", "KOTA",  "MALAM"};
// The house and EDM entries put exactly one of these prefixes before a name.
constexpr W houseGiven[] = {"DJ"};
constexpr W houseFamily[] = {"RIKO", "SANDRA", "MONTY", "AYU", "GERRY", "TESSA", "BOBBY", "LUNA"};
constexpr int houseGenres[] = {Dance};

constexpr W edmWords[] = {"ELECTRIC", "PULSE", "ECHO",  "HORIZON", "NEON",  "GRAVITY", "SKY",   "LIGHTS",
                          "RUSH",     "WAVE",  "UNITY", "RISE",    "ORBIT", "SIGNAL",  "ALIVE", "FADED"};
constexpr W edmGiven[] = {"DJ", "MC"};
constexpr W edmFamily[] = {"NOVA", "KAIRO", "VANTA", "AXEL", "ZEDRA", "KOVA", "LYNX", "SOLEN"};
constexpr int edmGenres[] = {Dance};

// Fields follow Vocabulary's order: id, share, title words with their minimum and maximum count
// and separator, given names with their minimum and maximum parts, family names, name separator,
// family-first flag, genres and title suffix. Entries run idgolongan 1 to 12 in order, and only
// the house entry carries a title suffix.
constexpr std::array<Vocabulary, 12> all{{
    {1, 300, indonesiaWords, 1, 4, " ", indonesiaGiven, 1, 2, indonesiaFamily, " ", false, indonesiaGenres,
     ""},
    {2, 250, westernWords, 1, 5, " ", westernGiven, 1, 2, westernFamily, " ", false, westernGenres, ""},
    {3, 120, mandarinWords, 2, 4, "", mandarinGiven, 2, 2, mandarinFamily, "", true, mandarinGenres, ""},
    {4, 60, daerahWords, 1, 3, " ", daerahGiven, 1, 2, daerahFamily, " ", false, daerahGenres, ""},
    {5, 30, childrenWords, 1, 3, " ", childrenGiven, 1, 1, childrenFamily, " ", false, childrenGenres, ""},
    {6, 50, malaysiaWords, 1, 4, " ", malaysiaGiven, 1, 2, malaysiaFamily, " ", false, malaysiaGenres, ""},
    {7, 30, indiaWords, 1, 4, " ", indiaGiven, 1, 2, indiaFamily, " ", false, indiaGenres, ""},
    {8, 40, jepangWords, 1, 3, "", jepangGiven, 1, 1, jepangFamily, "", true, jepangGenres, ""},
    {9, 50, koreaWords, 1, 3, " ", koreaGiven, 2, 2, koreaFamily, "", true, koreaGenres, ""},
    {10, 30, rohaniWords, 1, 4, " ", rohaniGiven, 1, 1, rohaniFamily, " ", false, rohaniGenres, ""},
    {11, 20, houseWords, 1, 3, " ", houseGiven, 1, 1, houseFamily, " ", false, houseGenres, " (HOUSE MIX)"},
    {12, 20, edmWords, 1, 3, " ", edmGiven, 1, 1, edmFamily, " ", false, edmGenres, ""},
}};

} // namespace

// The span views the static array, so callers can keep it for as long as the program runs.
std::span<const Vocabulary> vocabularies()
{
    return all;
}
