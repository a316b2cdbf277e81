// Everything the two settlers say, in German; the English edition translates each text through
// po/en.po. One text is one speech bubble (part4/speech.h): lines parted by '\n', at most
// kBubbleColumns characters a line and kBubbleRows lines, plain ASCII (the text renderer's
// font has no umlauts: ae, oe, ue, ss).
#pragma once

#include <array>

#include "rt/catalogue.h"

namespace part4::lines {

// --- Jost, before the peace: what he talks about, one bubble after the other ---
inline constexpr const char* kJostBusy = rt::N_(
    "Was willst Du? Ich hab\nzu tun! Seit zwanzig\nJahren gelingt mir keine\neinzige Erfindung mehr.");
inline constexpr const char* kJostMarble = rt::N_(
    "Schuld ist der Wenzel!\nMeine blaue Gluecks-\nmurmel hat er in den\nVelmoriasee geworfen,\n"
    "drueben beim Schilf!");
inline constexpr const char* kJostLog = rt::N_(
    "Der Klotz da draussen?\nDen hat der Professor\nhingelegt, vor drei\nWochen. Meine Saege ist\n"
    "viel zu stumpf dafuer.");
// --- Jost after the peace ---
inline constexpr const char* kJostFriends = rt::N_(
    "Der Wenzel und ich, wie\nfrueher! Heut Abend gibt\nes Suppe aus seinem\nGarten.");
inline constexpr const char* kJostAxe = rt::N_(
    "Der knorrige Klotz? Mit\neiner scharfen Axt\nkriegst Du den auf.\nMeine Saege ist hin.");
// --- Jost about his things ---
inline constexpr const char* kJostHandsOff = rt::N_("Finger weg! Das ist\nMEIN Werkzeug!");
inline constexpr const char* kJostEnough = rt::N_(
    "Du hast doch, was Du\nbrauchst! Den Rest\nbrauch ich selber.");
inline constexpr const char* kJostNotATool = rt::N_("He! Ich bin doch kein\nWerkzeug!");
inline constexpr const char* kJostBorrowed = rt::N_(
    "Der Eimer? Der ist nur\nausgeliehen. Seit\nzwanzig Jahren.");
inline constexpr const char* kJostGiveBack = rt::N_(
    "Den bring ich dem Wenzel\nzurueck. Mit Zinsen:\nden Schrauben!");
inline constexpr const char* kJostScrews = rt::N_(
    "Lass die Schrauben! Die\nsind sortiert - nach\nGefuehl.");
// --- The blue marble: Jost's joy, then the peace at the well ---
inline constexpr const char* kJostJoy = rt::N_(
    "Meine Murmel!!! Meine\nblaue Gluecksmurmel!\nWo hast Du... WENZEL!\nWENZEL!!!");
inline constexpr const char* kWenzelSorry = rt::N_(
    "Jost, alter Sturkopf!\nDas mit der Murmel tut\nmir leid. Seit zwanzig\nJahren schon.");
inline constexpr const char* kJostForgiven = rt::N_(
    "Schon gut, alter\nDickschaedel! Weg mit\ndem dummen Strich!");

// --- Wenzel, before his bed is watered ---
inline constexpr const char* kWenzelBed = rt::N_(
    "Mein schoenes Beet! Seit\ndie Uhren falsch gehen,\nwelkt alles. Wasser\nbraeuchte es...");
inline constexpr const char* kWenzelWell = rt::N_(
    "...aber die Kurbel am\nBrunnen ist so schwer.\nUnd einen Eimer hab ich\nnicht mehr, seit Jost\n"
    "meinen 'geliehen' hat.");
inline constexpr const char* kWenzelMarble = rt::N_(
    "Die Murmel? Die hab ich\nin den See geworfen,\ndamals, aus Wut. Es tut\nmir leid. Aber das sag\n"
    "ich ihm nicht!");
inline constexpr const char* kWenzelClover = rt::N_(
    "Mein Klee waechst\nvierblaettrig! Der\ngluecklichste im ganzen\nReich.");
// --- Wenzel after the watering, and after the peace ---
inline constexpr const char* kWenzelStubborn = rt::N_(
    "Danke fuers Giessen!\nWenn nur der Jost nicht\nso ein Sturkopf waere...");
inline constexpr const char* kWenzelTalking = rt::N_(
    "Jost und ich reden\nwieder! Zwanzig Jahre\nSchweigen - und jetzt\nhoert er nicht mehr auf.");
inline constexpr const char* kWenzelRadish = rt::N_(
    "Komm wieder, wann Du\nmagst. Fuer Dich ist\nimmer ein Radieschen\nuebrig.");
// --- Wenzel about the marble held, himself, his flowers and clover ---
inline constexpr const char* kWenzelTakeItToJost = rt::N_(
    "Die Murmel! Die gehoert\nJost. Bring Du sie ihm,\nich trau mich nicht.");
inline constexpr const char* kWenzelNotARadish = rt::N_("He! Ich bin doch kein\nRadieschen!");
inline constexpr const char* kWenzelThirsty = rt::N_(
    "Finger weg! Die sind nur\ndurstig, nicht tot!");
inline constexpr const char* kWenzelThanks = rt::N_(
    "Mein Beet! Es lebt!\nHier, nimm: ein vier-\nblaettriges Kleeblatt.\nDas bringt Glueck!");
inline constexpr const char* kWenzelHandsOff = rt::N_(
    "Finger weg von meinem\nKlee! Glueck pflueckt\nman nicht. Glueck kriegt\nman geschenkt.");
inline constexpr const char* kWenzelLetThemBe = rt::N_(
    "Lass nur! Die Blumen\nhaben alles, was sie\nbrauchen.");

// What each of them talks about, in turn, by the state of the place.
inline constexpr std::array<const char*, 3> kJostBefore{kJostBusy, kJostMarble, kJostLog};
inline constexpr std::array<const char*, 2> kJostAfter{kJostFriends, kJostAxe};
inline constexpr std::array<const char*, 4> kWenzelDry{kWenzelBed, kWenzelWell, kWenzelMarble,
                                                       kWenzelClover};
inline constexpr std::array<const char*, 2> kWenzelWatered{kWenzelStubborn, kWenzelMarble};
inline constexpr std::array<const char*, 3> kWenzelDryAtPeace{kWenzelBed, kWenzelWell,
                                                              kWenzelTalking};
inline constexpr std::array<const char*, 2> kWenzelAtPeace{kWenzelTalking, kWenzelRadish};

// Every text, for the tests that hold each to its bubble.
inline constexpr std::array<const char*, 27> kAll{
    kJostBusy,          kJostMarble,      kJostLog,           kJostFriends,    kJostAxe,
    kJostHandsOff,      kJostEnough,      kJostNotATool,      kJostBorrowed,   kJostGiveBack,
    kJostScrews,        kJostJoy,         kWenzelSorry,       kJostForgiven,   kWenzelBed,
    kWenzelWell,        kWenzelMarble,    kWenzelClover,      kWenzelStubborn, kWenzelTalking,
    kWenzelRadish,      kWenzelTakeItToJost, kWenzelNotARadish, kWenzelThirsty, kWenzelThanks,
    kWenzelHandsOff,    kWenzelLetThemBe,
};

}  // namespace part4::lines
