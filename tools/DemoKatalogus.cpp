/*
 * Holds a fixed Hungarian catalogue as constexpr tables of books, music recordings, videos, sheet
 * music, periodicals and members, plus extra lookup names and plain lists of postal codes,
 * classification codes, shelves, suppliers, discard reasons, streets, person names, birthplaces
 * and remarks. Book rows draw on shared string constants, so a publisher, genre, binding, series
 * or language is spelled once. The other media rows spell most of their values inline. The span
 * accessors hand out views of the static arrays without copying them, and each list function
 * builds a fresh Qt container on every call. Nothing here touches a database or keeps state
 * between calls.
 */
#include "DemoKatalogus.h"

#include <QStringList>

namespace maint::DemoKatalogus {

namespace {

// Publishers and distributors.
constexpr const char* MORA = "Móra Könyvkiadó";
// Each constant from here down to MAGAN appears in the fifth position of at least one kKonyvek
// row, and none of them is used by the other media tables.
constexpr const char* EUROPA = "Európa Könyvkiadó";
constexpr const char* MAGVETO = "Magvető Kiadó";
constexpr const char* SZEPI = "Szépirodalmi Könyvkiadó";
constexpr const char* HELIKON = "Helikon Kiadó";
constexpr const char* OSIRIS = "Osiris Kiadó";
constexpr const char* AKADEMIAI = "Akadémiai Kiadó";
constexpr const char* JELENKOR = "Jelenkor Kiadó";
constexpr const char* ANIMUS = "Animus Kiadó";
constexpr const char* GONDOLAT = "Gondolat Kiadó";
constexpr const char* MAECENAS = "Maecenas Könyvkiadó";
constexpr const char* KORONA = "Korona Kiadó";
constexpr const char* PENGUIN = "Penguin Books";
constexpr const char* DTV = "Deutscher Taschenbuch Verlag";
constexpr const char* MAGAN = "Magánkiadás";

// These three appear only in the fourth position of kZenek rows.
constexpr const char* HUNGAROTON = "Hungaroton";
constexpr const char* EMI = "EMI Quint";
constexpr const char* GRYLLUS = "Gryllus Kiadó";

// These six appear only in the fourth position of kVideok rows.
constexpr const char* MANDA = "MaNDA";
constexpr const char* MOKEP = "Mokép";
constexpr const char* BUDFILM = "Budapest Film";
constexpr const char* INTERCOM = "InterCom";
constexpr const char* PANNONIA = "Pannónia Filmstúdió";
constexpr const char* MTV = "Magyar Televízió";

// These three appear only in the fourth position of kKottak rows.
constexpr const char* EMB = "Editio Musica Budapest";
constexpr const char* ROZSA = "Rózsavölgyi és Társa";
constexpr const char* FENNICA = "Fennica Gehrman";

// Genres of books.
constexpr const char* REG = "Regény";
constexpr const char* ELB = "Elbeszélés";
constexpr const char* VERS = "Vers";
constexpr const char* DRAMA = "Dráma";
constexpr const char* MESE = "Mese";
constexpr const char* IFJREG = "Ifjúsági regény";
constexpr const char* ISMT = "Ismeretterjesztő";

// Values for the eighth position of a book row; every row in kKonyvek uses one of these three.
constexpr const char* KEM = "Kemény kötés";
constexpr const char* PUHA = "Puha kötés";
constexpr const char* DISZ = "Díszkötés";

// Values for the ninth position of a book row. Rows that belong to no series put an empty string
// there, which is the case for most rows.
constexpr const char* KOT = "Kötelező olvasmányok";
constexpr const char* MRI = "Magyar Remekírók";
constexpr const char* EZK = "Európa Zsebkönyvek";
constexpr const char* OLCSO = "Olcsó Könyvtár";

// Language values for the tenth position of a book row. Exactly one book row uses EN and one uses
// DE; all the others use HU. The video rows reuse HU and EN in their seventh position.
constexpr const char* HU = "magyar";
constexpr const char* EN = "angol";
constexpr const char* DE = "német";

// Rows are aggregate-initialised in the field order of Konyv, so adding or moving a field means
// editing every row. The sixth position always holds one of MIRO, GYIF, VILAG, NYELV, HELY, TERM
// or TORT. The seventh holds a genre constant, or SZOTAR in the two dictionary-style rows. Only
// those two rows leave the first field empty: one fills the second field instead, and the other
// leaves both empty. The final value of a row ranges from 1 to 4 across the table.
constexpr Konyv kKonyvek[] = {
    {"Jókai Mór", "", "Az arany ember", "", MORA, MIRO, REG, KEM, KOT, HU, 2019, 512, 3},
    {"Jókai Mór", "", "A kőszívű ember fiai", "", MORA, MIRO, REG, KEM, KOT, HU, 2018, 496, 3},
    {"Jókai Mór", "", "Egy magyar nábob", "", SZEPI, MIRO, REG, KEM, MRI, HU, 1975, 438, 1},
    {"Jókai Mór", "", "Kárpáthy Zoltán", "", SZEPI, MIRO, REG, KEM, MRI, HU, 1976, 452, 1},
    {"Jókai Mór", "", "Fekete gyémántok", "", HELIKON, MIRO, REG, KEM, "", HU, 2015, 560, 1},
    {"Jókai Mór", "", "Az új földesúr", "", HELIKON, MIRO, REG, KEM, "", HU, 2016, 376, 1},
    {"Jókai Mór", "", "A jövő század regénye", "", SZEPI, MIRO, REG, KEM, MRI, HU, 1981, 720, 1},
    {"Mikszáth Kálmán", "", "Szent Péter esernyője", "", MORA, MIRO, REG, KEM, KOT, HU, 2020, 232, 3},
    {"Mikszáth Kálmán", "", "A Noszty fiú esete Tóth Marival", "", SZEPI, MIRO, REG, KEM, MRI, HU, 1980, 448,
     1},
    {"Mikszáth Kálmán", "", "Különös házasság", "", HELIKON, MIRO, REG, PUHA, "", HU, 2012, 408, 1},
    {"Mikszáth Kálmán", "", "Beszterce ostroma", "", SZEPI, MIRO, REG, PUHA, OLCSO, HU, 1968, 288, 1},
    {"Mikszáth Kálmán", "", "A jó palócok", "Tizenöt elbeszélés", MORA, MIRO, ELB, KEM, KOT, HU, 2017, 176,
     2},
    {"Mikszáth Kálmán", "", "Tót atyafiak", "", SZEPI, MIRO, ELB, PUHA, OLCSO, HU, 1972, 160, 1},
    {"Móricz Zsigmond", "", "Légy jó mindhalálig", "", MORA, GYIF, IFJREG, KEM, KOT, HU, 2019, 304, 3},
    {"Móricz Zsigmond", "", "Úri muri", "", SZEPI, MIRO, REG, KEM, MRI, HU, 1978, 296, 1},
    {"Móricz Zsigmond", "", "Rokonok", "", MAGVETO, MIRO, REG, KEM, "", HU, 2010, 336, 1},
    {"Móricz Zsigmond", "", "Barbárok", "Novellák", MAGVETO, MIRO, ELB, PUHA, "", HU, 2014, 256, 1},
    {"Móricz Zsigmond", "", "Pillangó", "", MORA, MIRO, REG, PUHA, "", HU, 2008, 144, 1},
    {"Móricz Zsigmond", "", "Hét krajcár", "Elbeszélések", MORA, MIRO, ELB, KEM, KOT, HU, 2016, 128, 2},
    {"Szabó Magda", "", "Abigél", "", EUROPA, GYIF, IFJREG, KEM, "", HU, 2020, 464, 3},
    {"Szabó Magda", "", "Az ajtó", "", EUROPA, MIRO, REG, KEM, "", HU, 2018, 288, 2},
    {"Szabó Magda", "", "Für Elise", "", EUROPA, MIRO, REG, KEM, "", HU, 2017, 448, 1},
    {"Szabó Magda", "", "Tündér Lala", "", MORA, GYIF, MESE, KEM, "", HU, 2019, 200, 2},
    {"Szabó Magda", "", "Régimódi történet", "", EUROPA, MIRO, REG, KEM, "", HU, 2016, 576, 1},
    {"Szabó Magda", "", "Bárány Boldizsár", "", MORA, GYIF, MESE, DISZ, "", HU, 2012, 64, 1},
    {"Petőfi Sándor", "", "János vitéz", "", MORA, MIRO, VERS, KEM, KOT, HU, 2021, 112, 3},
    {"Petőfi Sándor", "", "Petőfi Sándor összes költeményei", "", OSIRIS, MIRO, VERS, DISZ, "", HU, 2005,
     1040, 1},
    {"Arany János", "", "Toldi", "", MORA, MIRO, VERS, KEM, KOT, HU, 2020, 96, 3},
    {"Arany János", "", "Balladák", "", HELIKON, MIRO, VERS, KEM, "", HU, 2017, 184, 1},
    {"Gárdonyi Géza", "", "Egri csillagok", "", MORA, GYIF, IFJREG, KEM, KOT, HU, 2021, 560, 4},
    {"Gárdonyi Géza", "", "A láthatatlan ember", "", MORA, MIRO, REG, KEM, "", HU, 2015, 336, 1},
    {"Gárdonyi Géza", "", "Isten rabjai", "", SZEPI, MIRO, REG, KEM, MRI, HU, 1979, 384, 1},
    {"Molnár Ferenc", "", "A Pál utcai fiúk", "", MORA, GYIF, IFJREG, KEM, KOT, HU, 2022, 224, 4},
    {"Molnár Ferenc", "", "Liliom", "Egy csirkefogó élete és halála", EUROPA, MIRO, DRAMA, PUHA, "", HU, 2009,
     128, 1},
    {"Kosztolányi Dezső", "", "Édes Anna", "", EUROPA, MIRO, REG, KEM, KOT, HU, 2018, 256, 2},
    {"Kosztolányi Dezső", "", "Pacsirta", "", EUROPA, MIRO, REG, PUHA, EZK, HU, 1984, 208, 1},
    {"Kosztolányi Dezső", "", "Esti Kornél", "", HELIKON, MIRO, ELB, KEM, "", HU, 2013, 272, 1},
    {"Karinthy Frigyes", "", "Így írtok ti", "Irodalmi karikatúrák", SZEPI, MIRO, ELB, KEM, MRI, HU, 1973,
     616, 1},
    {"Karinthy Frigyes", "", "Tanár úr kérem", "", MORA, GYIF, ELB, KEM, KOT, HU, 2019, 192, 2},
    {"Fekete István", "", "Tüskevár", "", MORA, GYIF, IFJREG, KEM, "", HU, 2018, 416, 3},
    {"Fekete István", "", "Vuk", "", MORA, GYIF, MESE, KEM, KOT, HU, 2020, 144, 3},
    {"Fekete István", "", "Téli berek", "", MORA, GYIF, IFJREG, KEM, "", HU, 2017, 384, 1},
    {"Fekete István", "", "Bogáncs", "", MORA, GYIF, IFJREG, KEM, "", HU, 2016, 240, 1},
    {"Örkény István", "", "Egyperces novellák", "", MAGVETO, MIRO, ELB, PUHA, "", HU, 2012, 368, 2},
    {"Örkény István", "", "Tóték", "", MAGVETO, MIRO, DRAMA, PUHA, "", HU, 2011, 120, 1},
    {"Ottlik Géza", "", "Iskola a határon", "", MAGVETO, MIRO, REG, KEM, "", HU, 2014, 496, 1},
    {"Madách Imre", "", "Az ember tragédiája", "", OSIRIS, MIRO, DRAMA, KEM, KOT, HU, 2015, 232, 2},
    {"Katona József", "", "Bánk bán", "", MORA, MIRO, DRAMA, PUHA, KOT, HU, 2019, 152, 2},
    {"Vörösmarty Mihály", "", "Csongor és Tünde", "", MORA, MIRO, DRAMA, PUHA, KOT, HU, 2018, 136, 1},
    {"Szerb Antal", "", "Utas és holdvilág", "", MAGVETO, MIRO, REG, KEM, "", HU, 2016, 280, 2},
    {"Szerb Antal", "", "A Pendragon legenda", "", MAGVETO, MIRO, REG, KEM, "", HU, 2015, 288, 1},
    {"Szerb Antal", "", "Magyar irodalomtörténet", "", MAGVETO, MIRO, ISMT, KEM, "", HU, 2003, 544, 1},
    {"Márai Sándor", "", "A gyertyák csonkig égnek", "", HELIKON, MIRO, REG, KEM, "", HU, 2019, 184, 2},
    {"Márai Sándor", "", "Egy polgár vallomásai", "", HELIKON, MIRO, REG, KEM, "", HU, 2013, 544, 1},
    {"Kertész Imre", "", "Sorstalanság", "", MAGVETO, MIRO, REG, KEM, "", HU, 2016, 336, 2},
    {"Móra Ferenc", "", "Kincskereső kisködmön", "", MORA, GYIF, IFJREG, KEM, KOT, HU, 2020, 192, 3},
    {"Móra Ferenc", "", "Ének a búzamezőkről", "", SZEPI, MIRO, REG, KEM, MRI, HU, 1977, 296, 1},
    {"Weöres Sándor", "", "Bóbita", "", MORA, GYIF, VERS, DISZ, "", HU, 2019, 48, 2},
    {"Radnóti Miklós", "", "Tajtékos ég", "", SZEPI, MIRO, VERS, PUHA, "", HU, 1982, 120, 1},
    {"József Attila", "", "József Attila összes versei", "", OSIRIS, MIRO, VERS, DISZ, "", HU, 2005, 608, 1},
    {"Ady Endre", "", "Új versek", "", SZEPI, MIRO, VERS, PUHA, OLCSO, HU, 1977, 128, 1},
    {"Rejtő Jenő", "", "Piszkos Fred, a kapitány", "", EUROPA, MIRO, REG, PUHA, "", HU, 2011, 304, 2},
    {"Rejtő Jenő", "", "A tizennegyedik karát", "", EUROPA, MIRO, REG, PUHA, "", HU, 2012, 256, 1},
    {"Esterházy Péter", "", "Harmonia caelestis", "", MAGVETO, MIRO, REG, KEM, "", HU, 2000, 720, 1},
    {"Nádas Péter", "", "Emlékiratok könyve", "", JELENKOR, MIRO, REG, KEM, "", HU, 2011, 1184, 1},
    {"Krasznahorkai László", "", "Sátántangó", "", MAGVETO, MIRO, REG, KEM, "", HU, 2015, 296, 1},
    {"Tamási Áron", "", "Ábel a rengetegben", "", MORA, GYIF, IFJREG, KEM, KOT, HU, 2018, 208, 2},
    {"Nemes Nagy Ágnes", "", "Bors néni könyve", "", MORA, GYIF, VERS, DISZ, "", HU, 2017, 96, 1},
    {"Lázár Ervin", "", "A Négyszögletű Kerek Erdő", "", MORA, GYIF, MESE, KEM, "", HU, 2019, 240, 2},
    {"Lázár Ervin", "", "Berzsián és Dideki", "", MORA, GYIF, MESE, KEM, "", HU, 2016, 176, 1},
    {"Janikovszky Éva", "", "Ha én felnőtt volnék", "", MORA, GYIF, MESE, DISZ, "", HU, 2018, 48, 1},
    {"Verne Gyula", "", "Nemo kapitány", "", MORA, VILAG, IFJREG, KEM, "", HU, 2015, 472, 2},
    {"Verne Gyula", "", "Kétévi vakáció", "", MORA, VILAG, IFJREG, KEM, "", HU, 2014, 432, 1},
    {"Charles Dickens", "", "Twist Olivér", "", EUROPA, VILAG, REG, KEM, "", HU, 2012, 512, 1},
    {"Lev Tolsztoj", "", "Háború és béke", "", EUROPA, VILAG, REG, KEM, "", HU, 2008, 1480, 1},
    {"J. R. R. Tolkien", "", "A Gyűrűk Ura", "A Gyűrű Szövetsége", EUROPA, VILAG, REG, KEM, "", HU, 2019, 552,
     2},
    {"Antoine de Saint-Exupéry", "", "A kis herceg", "", MORA, VILAG, MESE, KEM, "", HU, 2020, 96, 2},
    {"Erich Kästner", "", "A két Lotti", "", MORA, VILAG, IFJREG, KEM, "", HU, 2017, 176, 1},
    {"J. K. Rowling", "", "Harry Potter és a bölcsek köve", "", ANIMUS, VILAG, IFJREG, KEM, "", HU, 2019, 288,
     3},
    {"George Orwell", "", "Animal Farm", "A Fairy Story", PENGUIN, VILAG, REG, PUHA, "", EN, 2008, 112, 1},
    {"Erich Kästner", "", "Emil und die Detektive", "", DTV, VILAG, IFJREG, PUHA, "", DE, 2014, 176, 1},
    {"", "Pusztai Ferenc", "Magyar értelmező kéziszótár", "", AKADEMIAI, NYELV, SZOTAR, KEM, "", HU, 2003,
     1520, 1},
    {"", "", "Magyar helyesírási szabályzat", "12. kiadás", AKADEMIAI, NYELV, SZOTAR, PUHA, "", HU, 2015, 608,
     2},
    {"Keresztes Ilona", "", "Falunk története", "Helytörténeti olvasókönyv", MAGAN, HELY, ISMT, PUHA, "", HU,
     2011, 212, 2},
    {"David Attenborough", "", "Élet a Földön", "", GONDOLAT, TERM, ISMT, KEM, "", HU, 1985, 320, 1},
    {"Stephen Hawking", "", "Az idő rövid története", "", MAECENAS, TERM, ISMT, KEM, "", HU, 1989, 216, 1},
    {"Hermann Róbert", "", "Az 1848–1849-es szabadságharc hadtörténete", "", KORONA, TORT, ISMT, KEM, "", HU,
     2001, 480, 1},
    {"Romsics Ignác", "", "Magyarország története a XX. században", "", OSIRIS, TORT, ISMT, KEM, "", HU, 2010,
     680, 1},
};

// Unlike the book rows, the category, genre, carrier and series strings are written inline. A
// value shared by many rows, such as a carrier or the category, therefore matches only where every
// row spells it identically. Several people in one position share a single comma-separated string
// rather than being split into separate rows. The eighth position is empty in most rows, and the
// last value is either 1 or 2.
constexpr Zene kZenek[] = {
    {"Kodály Zoltán", "Magyar Állami Operaház Zenekara", "Háry János", HUNGAROTON, "Komolyzene", "Daljáték",
     "CD", "Hungaroton Classic", 2006, 96, 1},
    {"Kodály Zoltán", "Magyar Rádió Énekkara", "Psalmus Hungaricus", HUNGAROTON, "Komolyzene", "Kórusmű",
     "CD", "Hungaroton Classic", 2001, 62, 1},
    {"Bartók Béla", "Budapesti Fesztiválzenekar", "A kékszakállú herceg vára", HUNGAROTON, "Komolyzene",
     "Opera", "CD", "Hungaroton Classic", 2005, 60, 1},
    {"Bartók Béla", "Budapesti Fesztiválzenekar", "Concerto", HUNGAROTON, "Komolyzene", "Zenekari mű", "CD",
     "Hungaroton Classic", 1997, 70, 1},
    {"Bartók Béla", "Ránki Dezső", "Gyermekeknek", HUNGAROTON, "Komolyzene", "Zongoramű", "CD",
     "Hungaroton Classic", 2008, 74, 1},
    {"Liszt Ferenc", "Cziffra György", "Magyar rapszódiák", EMI, "Komolyzene", "Zongoramű", "CD", "", 2011,
     68, 1},
    {"Erkel Ferenc", "Magyar Állami Operaház", "Bánk bán", HUNGAROTON, "Komolyzene", "Opera", "LP (bakelit)",
     "", 1969, 150, 1},
    {"Erkel Ferenc", "Magyar Állami Operaház", "Hunyadi László", HUNGAROTON, "Komolyzene", "Opera", "CD",
     "Hungaroton Classic", 1985, 140, 1},
    {"Kacsóh Pongrác", "Budapesti Operettszínház", "János vitéz", HUNGAROTON, "Komolyzene", "Daljáték", "CD",
     "", 2002, 78, 1},
    {"Szörényi Levente, Bródy János", "Vikidál Gyula, Varga Miklós, Koncz Zsuzsa", "István, a király",
     HUNGAROTON, "Könnyűzene", "Rockopera", "CD", "", 1983, 85, 2},
    {"Omega", "Omega", "10000 lépés", HUNGAROTON, "Könnyűzene", "Rock", "LP (bakelit)", "", 1969, 40, 1},
    {"Illés", "Illés", "Human Rights", HUNGAROTON, "Könnyűzene", "Rock", "LP (bakelit)", "", 1971, 41, 1},
    {"Locomotiv GT", "Locomotiv GT", "Locomotiv GT", HUNGAROTON, "Könnyűzene", "Rock", "LP (bakelit)", "",
     1971, 38, 1},
    {"Koncz Zsuzsa", "Koncz Zsuzsa", "Kis virág", HUNGAROTON, "Könnyűzene", "Pop", "LP (bakelit)", "", 1973,
     39, 1},
    {"Cseh Tamás, Bereményi Géza", "Cseh Tamás", "Levél nővéremnek", HUNGAROTON, "Könnyűzene", "Dal",
     "Kazetta", "", 1977, 44, 1},
    {"Bródy János", "Halász Judit", "Csiribiri", HUNGAROTON, "Gyermekdalok", "Dal", "CD", "", 1985, 38, 2},
    {"Kispál és a Borz", "Kispál és a Borz", "Ágy, asztal, tv", EMI, "Könnyűzene", "Rock", "CD", "", 1993, 52,
     1},
    {"Vujicsics", "Vujicsics", "Vujicsics", HUNGAROTON, "Népzene", "Népzene-feldolgozás", "LP (bakelit)", "",
     1981, 40, 1},
    {"Gryllus Vilmos", "Gryllus Vilmos", "Dalok 1.", GRYLLUS, "Gyermekdalok", "Dal", "CD", "", 2003, 44, 2},
    {"Gryllus Vilmos", "Gryllus Vilmos", "Maszkabál", GRYLLUS, "Gyermekdalok", "Dal", "CD", "", 2008, 42, 1},
    {"Szabados György", "Szabados György", "Az esküvő", HUNGAROTON, "Jazz", "Szabad improvizáció",
     "LP (bakelit)", "", 1975, 40, 1},
};

// Four rows leave the first position empty and fill only the second; three of them are animated
// titles. Two or more people in the first position share one comma-separated string. Carrier
// strings are written inline as DVD, VHS or Blu-ray, and exactly one row uses Blu-ray. Only one
// row is marked EN; every other row uses HU.
constexpr Video kVideok[] = {
    {"Kállai Ferenc, Őze Lajos", "Bacsó Péter", "A tanú", MANDA, "Szatíra", "DVD", HU, 1969, 105, 2},
    {"Őze Lajos, Latinovits Zoltán", "Fábri Zoltán", "Az ötödik pecsét", MANDA, "Filmdráma", "DVD", HU, 1976,
     111, 1},
    {"Anthony Kemp, William Burleigh", "Fábri Zoltán", "A Pál utcai fiúk", MANDA, "Ifjúsági film", "DVD", HU,
     1969, 110, 2},
    {"Kovács István, Venczel Vera", "Várkonyi Zoltán", "Egri csillagok", MANDA, "Történelmi film", "DVD", HU,
     1968, 155, 2},
    {"Bitskey Tibor, Mécs Károly", "Várkonyi Zoltán", "A kőszívű ember fiai", MOKEP, "Történelmi film", "VHS",
     HU, 1965, 165, 1},
    {"Latinovits Zoltán, Dajka Margit", "Huszárik Zoltán", "Szindbád", MANDA, "Filmdráma", "DVD", HU, 1971,
     98, 1},
    {"Klaus Maria Brandauer", "Szabó István", "Mephisto", BUDFILM, "Filmdráma", "DVD", HU, 1981, 144, 1},
    {"", "Ternovszky Béla", "Macskafogó", PANNONIA, "Rajzfilm", "DVD", HU, 1986, 96, 2},
    {"", "Dargay Attila", "Vuk", PANNONIA, "Rajzfilm", "DVD", HU, 1981, 79, 2},
    {"", "Dargay Attila", "Lúdas Matyi", PANNONIA, "Rajzfilm", "VHS", HU, 1977, 77, 1},
    {"Kovács Krisztián", "Palásthy György", "Hahó, Öcsi!", MOKEP, "Ifjúsági film", "VHS", HU, 1971, 80, 1},
    {"Pécsi Ildikó", "Palásthy György", "Égigérő fű", MANDA, "Ifjúsági film", "DVD", HU, 1979, 86, 1},
    {"", "Mihályfy Sándor", "Kincskereső kis ködmön", MOKEP, "Ifjúsági film", "VHS", HU, 1973, 85, 1},
    {"Latabár Kálmán, Sárdy János", "Keleti Márton", "Mágnás Miska", MANDA, "Vígjáték", "DVD", HU, 1949, 96,
     1},
    {"Latabár Kálmán", "Gertler Viktor", "Állami Áruház", MANDA, "Vígjáték", "DVD", HU, 1953, 90, 1},
    {"Rudolf Péter, Reviczky Gábor", "Rudolf Péter", "Üvegtigris", INTERCOM, "Vígjáték", "DVD", HU, 2001, 105,
     2},
    {"Szabó Győző, Pindroch Csaba", "Herendi Gábor", "Valami Amerika", BUDFILM, "Vígjáték", "DVD", HU, 2002,
     110, 1},
    {"Csányi Sándor", "Antal Nimród", "Kontroll", INTERCOM, "Filmdráma", "DVD", HU, 2003, 105, 1},
    {"Gesztesi Károly, Szerednyey Béla", "Tímár Péter", "Csinibaba", BUDFILM, "Vígjáték", "DVD", HU, 1997, 87,
     1},
    {"Röhrig Géza", "Nemes Jeles László", "Saul fia", INTERCOM, "Filmdráma", "Blu-ray", HU, 2015, 107, 1},
    {"Borbély Alexandra, Morcsányi Géza", "Enyedi Ildikó", "Testről és lélekről", INTERCOM, "Filmdráma",
     "DVD", HU, 2017, 116, 1},
    {"Görbe János", "Jancsó Miklós", "Szegénylegények", MANDA, "Történelmi film", "DVD", HU, 1965, 90, 1},
    {"Zenthe Ferenc", "Fejér Tamás", "A Tenkes kapitánya", MOKEP, "Ifjúsági film", "VHS", HU, 1963, 104, 1},
    {"Szerencsi Éva", "Zsurzs Éva", "Abigél", MTV, "Tévéfilmsorozat", "DVD", HU, 1978, 240, 1},
    {"Marlon Brando, Al Pacino", "Francis Ford Coppola", "A keresztapa", INTERCOM, "Filmdráma", "DVD", EN,
     1972, 175, 1},
};

// The third position holds strings such as zongora, hegedű or ének, and one row lists two of them
// joined by a comma. The publisher constant sits in the fourth position, followed by three inline
// strings. The last of these is either Füzet or Kötet, and only two rows use Kötet.
constexpr Kotta kKottak[] = {
    {"Bartók Béla", "Mikrokozmosz 1.", "zongora", EMB, "Zongoramű", "Gyakorlat", "Füzet", 2005, 48, 2},
    {"Bartók Béla", "Gyermekeknek I.", "zongora", EMB, "Zongoramű", "Népdalfeldolgozás", "Füzet", 2003, 56,
     2},
    {"Bartók Béla", "Román népi táncok", "zongora", EMB, "Zongoramű", "Tánc", "Füzet", 2001, 12, 1},
    {"Bartók Béla", "44 duó két hegedűre", "hegedű", EMB, "Hegedűirodalom", "Népdalfeldolgozás", "Füzet",
     2000, 52, 1},
    {"Kodály Zoltán", "333 olvasógyakorlat", "ének", EMB, "Énektanítás", "Gyakorlat", "Füzet", 2010, 64, 3},
    {"Kodály Zoltán", "Bicinia Hungarica I.", "ének", EMB, "Énektanítás", "Kórusmű", "Füzet", 2008, 40, 2},
    {"Kodály Zoltán", "Esti dal", "vegyeskar", EMB, "Kórusirodalom", "Kórusmű", "Füzet", 1996, 4, 1},
    {"Liszt Ferenc", "II. magyar rapszódia", "zongora", EMB, "Zongoramű", "Rapszódia", "Füzet", 1999, 20, 1},
    {"Liszt Ferenc", "Szerelmi álmok", "zongora", EMB, "Zongoramű", "Karakterdarab", "Füzet", 2002, 24, 1},
    {"Kurtág György", "Játékok I.", "zongora", EMB, "Zongoramű", "Karakterdarab", "Füzet", 1979, 40, 1},
    {"Hubay Jenő", "Csárdajelenetek", "hegedű", ROZSA, "Hegedűirodalom", "Tánc", "Füzet", 1935, 28, 1},
    {"Farkas Ferenc", "Régi magyar táncok", "fuvola, zongora", EMB, "Kamarazene", "Tánc", "Füzet", 1985, 16,
     1},
    {"Weiner Leó", "Divertimento No. 1", "vonószenekar", EMB, "Kamarazene", "Tánc", "Kötet", 1960, 24, 1},
    {"Johann Sebastian Bach", "Kétszólamú invenciók", "zongora", EMB, "Zongoramű", "Gyakorlat", "Füzet", 2004,
     36, 2},
    {"Wolfgang Amadeus Mozart", "Szonáták zongorára I.", "zongora", EMB, "Zongoramű", "Szonáta", "Kötet",
     1998, 180, 1},
    {"Carl Czerny", "Op. 599 Gyakorlatok", "zongora", EMB, "Hangszeriskola", "Gyakorlat", "Füzet", 2007, 64,
     2},
    {"Fernando Sor", "20 etűd gitárra", "gitár", EMB, "Hangszeriskola", "Gyakorlat", "Füzet", 2006, 44, 1},
    {"Bali János", "Furulyaiskola", "furulya", EMB, "Hangszeriskola", "Hangszeriskola", "Füzet", 2009, 96, 3},
    {"Szilvay Géza", "Hegedű ABC", "hegedű", FENNICA, "Hangszeriskola", "Hangszeriskola", "Füzet", 1994, 60,
     1},
    {"Erkel Ferenc", "Himnusz", "vegyeskar", EMB, "Kórusirodalom", "Kórusmű", "Füzet", 2000, 4, 2},
    {"Bárdos Lajos", "Régi táncdal", "vegyeskar", EMB, "Kórusirodalom", "Kórusmű", "Füzet", 1990, 4, 1},
};

// In every row, the sixth value matches the frequency string in the fourth position: 52 goes with
// Hetilap, 12 with Havilap, and 4 with Negyedéves folyóirat. Changing one of the pair without the
// other breaks that match. Publishers are given inline as the second value rather than through the
// named constants above.
constexpr Folyoirat kFolyoiratok[] = {
    {"Nők Lapja", "Central Médiacsoport", "Közélet", "Hetilap", 1949, 52, 68},
    {"Élet és Irodalom", "Élet és Irodalom Kft.", "Irodalom", "Hetilap", 1957, 52, 24},
    {"Élet és Tudomány", "Tudományos Ismeretterjesztő Társulat", "Tudomány", "Hetilap", 1946, 52, 32},
    {"Természet Világa", "Tudományos Ismeretterjesztő Társulat", "Tudomány", "Havilap", 1869, 12, 48},
    {"Rubicon", "Rubicon-Ház", "Történelem", "Havilap", 1989, 12, 84},
    {"Kortárs", "Kortárs Kiadó", "Irodalom", "Havilap", 1957, 12, 112},
    {"Jelenkor", "Jelenkor Alapítvány", "Irodalom", "Havilap", 1958, 12, 120},
    {"Tiszatáj", "Tiszatáj Alapítvány", "Irodalom", "Havilap", 1947, 12, 112},
    {"Szitakötő", "Szitakötő Kiadó", "Gyermek", "Negyedéves folyóirat", 2008, 4, 64},
    {"Könyvtári Figyelő", "Országos Széchényi Könyvtár", "Szakmai", "Negyedéves folyóirat", 1955, 4, 160},
    {"Kertbarát Magazin", "Kertbarát Kiadó", "Szabadidő", "Havilap", 1991, 12, 68},
};

using K = Korcsoport;
// Across the first fifteen entries, each accented Hungarian capital occurs as an initial. Surnames
// begin with Á, É, Ó, Ö, Ő, Ú, Ü and Ű, and Í starts one given name. Full names never repeat,
// although some surnames and given names do. Every row uses one of the five Korcsoport values
// Felnott, Gyermek, Diak, Nyugdijas or Pedagogus.
constexpr Tag kTagok[] = {
    {"Ábrahám Éva", K::Felnott},       {"Ács Ödön", K::Nyugdijas},       {"Élő Ágnes", K::Pedagogus},
    {"Érsek Ildikó", K::Felnott},      {"Illyés Írisz", K::Diak},        {"Óvári Zoltán", K::Felnott},
    {"Ónodi Örs", K::Gyermek},         {"Ördög Nóra", K::Felnott},       {"Őze Boglárka", K::Diak},
    {"Őri Ábel", K::Gyermek},          {"Újvári Réka", K::Felnott},      {"Úri Dániel", K::Nyugdijas},
    {"Üveges Tünde", K::Felnott},      {"Ürögdi Gergő", K::Diak},        {"Űrhegyi Benedek", K::Felnott},
    {"Kiss Anna", K::Gyermek},         {"Nagy Bálint", K::Gyermek},      {"Szűcs Tímea", K::Felnott},
    {"Fűzi Lőrinc", K::Gyermek},       {"Kovács Ferenc", K::Nyugdijas},  {"Tóth Ünige", K::Diak},
    {"Szabó Zsófia", K::Pedagogus},    {"Horváth Márton", K::Felnott},   {"Varga Emőke", K::Nyugdijas},
    {"Kiss Levente", K::Diak},         {"Molnár Júlia", K::Gyermek},     {"Németh Ákos", K::Diak},
    {"Farkas Gyöngyi", K::Nyugdijas},  {"Balogh Kristóf", K::Gyermek},   {"Papp Dorottya", K::Felnott},
    {"Takács Bence", K::Diak},         {"Juhász Eszter", K::Pedagogus},  {"Lakatos Csaba", K::Felnott},
    {"Mészáros Hajnalka", K::Felnott}, {"Oláh Krisztián", K::Gyermek},   {"Simon Boglárka", K::Gyermek},
    {"Rácz Ferenc", K::Nyugdijas},     {"Fekete Zsuzsanna", K::Felnott}, {"Szilágyi Ottó", K::Nyugdijas},
    {"Török Kinga", K::Diak},          {"Fehér Miklós", K::Felnott},     {"Balázs Viktória", K::Diak},
    {"Gál Sándor", K::Nyugdijas},      {"Bíró Enikő", K::Pedagogus},     {"Kőszegi Péter", K::Felnott},
    {"Sütő Anikó", K::Felnott},        {"Győri Márk", K::Gyermek},       {"Hegedűs Réka", K::Diak},
    {"Pintér Tünde", K::Felnott},      {"Vörös Ádám", K::Gyermek},       {"Kelemen Gréta", K::Gyermek},
    {"Szőke Mihály", K::Nyugdijas},    {"Rigó Zalán", K::Gyermek},       {"Fülöp Hanna", K::Gyermek},
    {"Erdős Jázmin", K::Diak},         {"Bognár Dóra", K::Felnott},      {"Pásztor István", K::Nyugdijas},
    {"Antal Noémi", K::Gyermek},       {"Bakos Lőrinc", K::Diak},        {"Csonka Ibolya", K::Nyugdijas},
    {"Gulyás Huba", K::Felnott},       {"Jakab Luca", K::Gyermek},
};

} // namespace

// Each accessor wraps its static array in a std::span. The arrays have static storage, so the view
// stays valid for the whole run. Its size comes from the array length, so adding a row to a table
// needs no change in these functions.
std::span<const Konyv> konyvek() {
    return kKonyvek;
}
std::span<const Zene> zenek() {
    return kZenek;
}
std::span<const Video> videok() {
    return kVideok;
}
std::span<const Kotta> kottak() {
    return kKottak;
}
std::span<const Folyoirat> folyoiratok() {
    return kFolyoiratok;
}
// Members come back in table order, so the accented-initial entries are always the first fifteen
// elements.
std::span<const Tag> tagok() {
    return kTagok;
}

// Returns additional (media type, name) pairs for the lookup table named tabla, in the order
// written here. The type numbers are always between 1 and 5. The table name must match exactly and
// case-sensitively. A name may repeat under different types but never within one type; in nyelv,
// for example, angol appears under both 1 and 3.
QList<QPair<int, QString>> tovabbiNevek(const QString& tabla) {
    // Builds a list from brace-enclosed pairs so each table branch below stays a single return
    // statement. Each literal is decoded explicitly as UTF-8, which the accented names such as
    // Fűzött or Bärenreiter need.
    auto l = [](std::initializer_list<QPair<int, const char*>> items) {
        QList<QPair<int, QString>> out;
        for (const auto& [t, n] : items)
            out.append({t, QString::fromUtf8(n)});
        return out;
    };
    // kiado covers all five types: type 1 gets five names, types 2 and 4 get two each, and types 3
    // and 5 get one each.
    if (tabla == QLatin1String("kiado"))
        return l({{1, "Corvina Kiadó"},
                  {1, "Kossuth Kiadó"},
                  {1, "Libri Kiadó"},
                  {1, "Park Könyvkiadó"},
                  {1, "Scolar Kiadó"},
                  {2, "Fonó Records"},
                  {2, "Universal Music"},
                  {3, "Fórum Hungary"},
                  {4, "Universal Edition"},
                  {4, "Bärenreiter"},
                  {5, "Magyar Napló Kiadó"}});
    // Type 1 gets three subject names; types 2 to 5 get exactly one each.
    if (tabla == QLatin1String("targykor"))
        return l({{1, "Művészet"},
                  {1, "Földrajz, utazás"},
                  {1, "Szakácskönyv"},
                  {2, "Világzene"},
                  {3, "Makk Károly"},
                  {4, "Gitárirodalom"},
                  {5, "Sport"}});
    // Type 1 gets two genre names; types 2 to 5 get one each.
    if (tabla == QLatin1String("mufaj"))
        return l({{1, "Napló, levelezés"},
                  {1, "Életrajz"},
                  {2, "Operett"},
                  {3, "Dokumentumfilm"},
                  {4, "Etűd"},
                  {5, "Évkönyv"}});
    // The four pairs carry types 1, 3, 4 and 5. A caller looking for type 2 in minoseg finds
    // nothing extra here.
    if (tabla == QLatin1String("minoseg"))
        return l({{1, "Fűzött"}, {3, "Digitális"}, {4, "Kézirat-másolat"}, {5, "Bekötött évfolyam"}});
    // Types 1 to 4 only; type 1 has two series, and type 5 gets no entry from this table.
    if (tabla == QLatin1String("sorozat"))
        return l({{1, "Pöttyös könyvek"},
                  {1, "Csíkos könyvek"},
                  {2, "Magyar népzene"},
                  {3, "Magyar filmklasszikusok"},
                  {4, "Zeneiskolai kiadványok"}});
    // Type 1 lists angol and német, the same strings as the EN and DE constants used in book rows.
    // Types 4 and 5 both list magyar, the string behind HU.
    if (tabla == QLatin1String("nyelv"))
        return l({{1, "francia"},
                  {1, "latin"},
                  {1, "orosz"},
                  {1, "angol"},
                  {1, "német"},
                  {2, "DVD-Audio"},
                  {2, "Digitális letöltés"},
                  {3, "angol"},
                  {3, "német"},
                  {4, "magyar"},
                  {4, "latin"},
                  {5, "magyar"}});
    // Reached for szerzo, for the untyped tables, and for any unknown or differently cased name,
    // so callers get an empty list rather than an error.
    return {};
}

// Pairs of postal code and town. Codes are unique but towns are not: Budapest appears with both
// 1037 and 1011, so a lookup by town can return two codes. Codes are kept as strings.
QList<QPair<QString, QString>> iranyitoszamok() {
    return {{"2083", "Solymár"},     {"2085", "Pilisvörösvár"},  {"2084", "Pilisszentiván"},
            {"2096", "Üröm"},        {"2097", "Pilisborosjenő"}, {"2092", "Budakeszi"},
            {"2094", "Nagykovácsi"}, {"2000", "Szentendre"},     {"2040", "Budaörs"},
            {"2030", "Érd"},         {"1037", "Budapest"},       {"1011", "Budapest"}};
}

// Pairs of classification code and label. Codes such as 94(439) and 894.511 contain dots and
// parentheses, so they are text. The list is not sorted by code in either numeric or lexical
// order.
QList<QPair<QString, QString>> szakjelek() {
    return {{"894.511", "Magyar irodalom"},
            {"82", "Világirodalom"},
            {"087.5", "Gyermek- és ifjúsági irodalom"},
            {"94(439)", "Magyarország története"},
            {"908", "Helytörténet"},
            {"5", "Természettudományok"},
            {"030", "Lexikonok, kézikönyvek"},
            {"811.511", "Magyar nyelv"},
            {"78", "Zene"},
            {"791", "Film"},
            {"05", "Időszaki kiadványok"},
            {"7", "Művészetek"},
            {"91", "Földrajz, utazás"}};
}

// Each entry starts with a shelf code (A1 to F1, then R), a space, and a label. Because no code
// contains a space, the code is everything before the first space; for R Raktár, it is just R.
QStringList polcok() {
    return {"A1 Magyar szépirodalom", "A2 Világirodalom", "B1 Gyermekkönyvek", "C1 Ismeretterjesztő irodalom",
            "C2 Kézikönyvtár",        "D1 Hangtár",       "D2 Filmtár",        "E1 Kottatár",
            "F1 Folyóiratok",         "R Raktár"};
}

// Returned in the order shown. The list mixes firm names with the plain word Ajándék as its last
// entry.
QStringList beszallitok() {
    return {"Líra Könyv Zrt.", "Libri-Shopline Nyrt.",    "Könyvtárellátó Nonprofit Kft.",
            "Antikvárium.hu",  "Hungaroton Records Kft.", "Rózsavölgyi Zeneműbolt",
            "Ajándék"};
}

// Six reasons, returned in this order on every call. The list is rebuilt and returned by value, so
// a caller changing its copy affects no other caller.
QStringList selejtOkok() {
    return {"Elhasználódott",          "Elveszett",         "Megrongálódott", "Elavult tartalom",
            "Olvasó nem hozta vissza", "Fölösleges példány"};
}

// Sixteen street names. Several begin with accented capitals, such as Á, Ő and Ü.
QStringList utcak() {
    return {"Fő utca",         "Kossuth Lajos utca", "Petőfi Sándor utca",   "Rákóczi Ferenc utca",
            "Dózsa György út", "Szent István utca",  "Árpád utca",           "Bem József utca",
            "Templom tér",     "Iskola utca",        "Ady Endre utca",       "József Attila utca",
            "Őrhegy utca",     "Ürömi út",           "Bajcsy-Zsilinszky út", "Erkel Ferenc utca"};
}

// Twelve full person names, written surname first like the member table.
QStringList anyjaNeve() {
    return {"Kovács Mária", "Nagy Erzsébet", "Tóth Katalin",  "Szabó Ilona",
            "Horváth Éva",  "Varga Judit",   "Kiss Margit",   "Molnár Zsuzsanna",
            "Németh Ágnes", "Farkas Anikó",  "Lukács Ildikó", "Szűts Gyöngyi"};
}

// Birthplace towns. Budapest, Solymár, Pilisvörösvár, Szentendre, Érd and Üröm also appear as
// towns in iranyitoszamok; the other six do not.
QStringList szuletesiHelyek() {
    return {"Budapest", "Solymár", "Pilisvörösvár",  "Szentendre", "Esztergom", "Győr",
            "Debrecen", "Pécs",    "Székesfehérvár", "Miskolc",    "Érd",       "Üröm"};
}

// Five free-text remarks, each a complete sentence ending in a full stop.
QStringList megjegyzesek() {
    return {"Nagybetűs könyveket kér.", "Hangoskönyveket is szívesen kölcsönöz.",
            "Az olvasójegyét pótolni kell.", "Előjegyzésről telefonon értesítendő.",
            "Könyvtári foglalkozásokra jár."};
}

} // namespace maint::DemoKatalogus
