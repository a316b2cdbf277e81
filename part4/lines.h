// Everything the two settlers say, in German; the English edition translates each text through
// po/en.po. One text is one speech bubble (part4/speech.h): lines parted by '|', at most
// kBubbleColumns characters a line and kBubbleRows lines, plain ASCII (the text renderer's
// font has no umlauts: ae, oe, ue, ss).
#pragma once

#include <array>

#include "rt/catalogue.h"

namespace part4::lines {

// --- Jost, before the peace: what he talks about, one bubble after the other ---
inline constexpr const char* kJostBusy = rt::N_(
    "Was willst Du? Ich hab|zu tun! Seit zwanzig|Jahren gelingt mir keine|einzige Erfindung mehr.");
inline constexpr const char* kJostMarble = rt::N_(
    "Schuld ist der Wenzel!|Meine blaue Gluecks-|murmel hat er in den|Velmoriasee geworfen,|"
    "drueben beim Schilf!");
inline constexpr const char* kJostLog = rt::N_(
    "Der Klotz da draussen?|Den hat der Professor|hingelegt, vor drei|Wochen. Meine Saege ist|"
    "viel zu stumpf dafuer.");
// --- Jost after the peace ---
inline constexpr const char* kJostFriends = rt::N_(
    "Der Wenzel und ich, wie|frueher! Heut Abend gibt|es Suppe aus seinem|Garten.");
inline constexpr const char* kJostAxe = rt::N_(
    "Der knorrige Klotz? Mit|einer scharfen Axt|kriegst Du den auf.|Meine Saege ist hin.");
// --- Jost about his things ---
inline constexpr const char* kJostHandsOff = rt::N_("Finger weg! Das ist|MEIN Werkzeug!");
inline constexpr const char* kJostEnough = rt::N_(
    "Du hast doch, was Du|brauchst! Den Rest|brauch ich selber.");
inline constexpr const char* kJostNotATool = rt::N_("He! Ich bin doch kein|Werkzeug!");
inline constexpr const char* kJostBorrowed = rt::N_(
    "Der Eimer? Der ist nur|ausgeliehen. Seit|zwanzig Jahren.");
inline constexpr const char* kJostGiveBack = rt::N_(
    "Den bring ich dem Wenzel|zurueck. Mit Zinsen:|den Schrauben!");
inline constexpr const char* kJostScrews = rt::N_(
    "Lass die Schrauben! Die|sind sortiert - nach|Gefuehl.");
// --- The blue marble: Jost's joy, then the peace at the well ---
inline constexpr const char* kJostJoy = rt::N_(
    "Meine Murmel!!! Meine|blaue Gluecksmurmel!|Wo hast Du... WENZEL!|WENZEL!!!");
inline constexpr const char* kWenzelSorry = rt::N_(
    "Jost, alter Sturkopf!|Das mit der Murmel tut|mir leid. Seit zwanzig|Jahren schon.");
inline constexpr const char* kJostForgiven = rt::N_(
    "Schon gut, alter|Dickschaedel! Weg mit|dem dummen Strich!");

// --- Wenzel, before his bed is watered ---
inline constexpr const char* kWenzelBed = rt::N_(
    "Mein schoenes Beet! Seit|die Uhren falsch gehen,|welkt alles. Wasser|braeuchte es...");
inline constexpr const char* kWenzelWell = rt::N_(
    "...aber die Kurbel am|Brunnen ist so schwer.|Und einen Eimer hab ich|nicht mehr, seit Jost|"
    "meinen 'geliehen' hat.");
inline constexpr const char* kWenzelMarble = rt::N_(
    "Die Murmel? Die hab ich|in den See geworfen,|damals, aus Wut. Es tut|mir leid. Aber das sag|"
    "ich ihm nicht!");
inline constexpr const char* kWenzelClover = rt::N_(
    "Mein Klee waechst|vierblaettrig! Der|gluecklichste im ganzen|Reich.");
// --- Wenzel after the watering, and after the peace ---
inline constexpr const char* kWenzelStubborn = rt::N_(
    "Danke fuers Giessen!|Wenn nur der Jost nicht|so ein Sturkopf waere...");
inline constexpr const char* kWenzelTalking = rt::N_(
    "Jost und ich reden|wieder! Zwanzig Jahre|Schweigen - und jetzt|hoert er nicht mehr auf.");
inline constexpr const char* kWenzelRadish = rt::N_(
    "Komm wieder, wann Du|magst. Fuer Dich ist|immer ein Radieschen|uebrig.");
// --- Wenzel about the marble held, himself, his flowers and clover ---
inline constexpr const char* kWenzelTakeItToJost = rt::N_(
    "Die Murmel! Die gehoert|Jost. Bring Du sie ihm,|ich trau mich nicht.");
inline constexpr const char* kWenzelNotARadish = rt::N_("He! Ich bin doch kein|Radieschen!");
inline constexpr const char* kWenzelThirsty = rt::N_(
    "Finger weg! Die sind nur|durstig, nicht tot!");
inline constexpr const char* kWenzelThanks = rt::N_(
    "Mein Beet! Es lebt!|Hier, nimm: ein vier-|blaettriges Kleeblatt.|Das bringt Glueck!");
inline constexpr const char* kWenzelHandsOff = rt::N_(
    "Finger weg von meinem|Klee! Glueck pflueckt|man nicht. Glueck kriegt|man geschenkt.");
inline constexpr const char* kWenzelLetThemBe = rt::N_(
    "Lass nur! Die Blumen|haben alles, was sie|brauchen.");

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
