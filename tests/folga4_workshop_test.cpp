// Jost's workshop in FOLGA4: the blue marble and the peace at the well (the crowbar and the
// cable for it), Jost's talk and his tools before, the workshop and the clearing a later visit
// finds.
#include <ostream>
#include <string>
#include <vector>

#include "folga4_scenario.h"

namespace {

using namespace folga4_test;

Script& ToWorkshop(Script& s) { return s.Click(kWest); }

// Guards Z2 as the player plays it: Jost's joy in his bubble, the two at the well (picture 218
// in the room window under Wenzel's and Jost's bubbles), message 269 over them, then the
// workshop after the peace; the marble used up, crowbar, cable and the peace handed back. Back
// in the clearing the chalk line is gone.
TEST_F(Folga4Scenario, TheMarbleMakesThePeace) {
  Script s;
  ToWorkshop(s).Shot("before").Click(kBenutze).Click(kJost).Find("Meine Murmel!!! Meine");
  s.Find("WENZEL!!!").Click(kJost, "right").Shot("well").Find("Jost, alter Sturkopf!");
  s.Click(kJost, "right").Find("Schon gut, alter").Click(kJost, "right").Text().Shot("gifts");
  s.Click(kJost, "right").Shot("after").Hover(kCrowbar).Click(kEast).Shot("clearing");
  const ProgramRun run = Play({{slot::kBlueMarble, 1}, {slot::kBucket, 1}}, s.Plan());
  EXPECT_EQ(run.Finds(), std::vector<bool>(4, true)) << run.out << run.err;
  ASSERT_EQ(run.ScreenCount(), 2u) << run.out;
  EXPECT_TRUE(ShowsMessage(run.Screen(0), 269)) << Dump(run.Screen(0));
  EXPECT_EQ(LabelOf(run.Screen(1)), "Werkzeugwand");
  EXPECT_EQ(OffPicture("before", 214), 0);
  // Below the bubbles the two stand at the well.
  EXPECT_EQ(Differences(ShotRgb("well"), Pic(218).rgb, {7, 100, 312, 158}), 0);
  // The box of the presents lies over the two at the well, no bubble left beside it.
  EXPECT_EQ(Differences(ShotRgb("gifts"), Pic(218).rgb, {7, 6, 18, 158}), 0);
  EXPECT_EQ(OffPicture("after", 215), 0);
  EXPECT_EQ(OffPicture("clearing", 211), 0);
  EXPECT_EQ(File("Daten.tmp"), Record({{slot::kBucket, 1},
                                       {slot::kCable, 1},
                                       {kPeaceMade, 1},
                                       {slot::kCrowbar, 1}}));
}

// Guards Jost before the peace: his talk in turn (the marble in the lake by the reeds among
// it, and the blunt saw), his tools refused, his bucket only borrowed; nothing given.
TEST_F(Folga4Scenario, JostBeforeThePeace) {
  Script s;
  ToWorkshop(s).Click(kBenutze);
  s.Click(kJost).Find("Was willst Du? Ich hab").Click(kJost, "right");
  s.Click(kJost).Find("Schuld ist der Wenzel!").Find("drueben beim Schilf!").Click(kJost, "right");
  s.Click(kJost).Find("viel zu stumpf dafuer.").Click(kJost, "right");
  s.Click(kJost).Find("Was willst Du? Ich hab").Click(kJost, "right");
  for (Spot at : {kCrowbar, kToolWall, kBench, kDrum}) {
    s.Click(kNehme).Click(at).Find("Finger weg! Das ist").Click(at, "right");
  }
  s.Click(kNehme).Click(kScrews).Find("Der Eimer? Der ist nur").Click(kScrews, "right");
  s.Click(kNehme).Click(kJost).Find("He! Ich bin doch kein").Click(kJost, "right");
  const ProgramRun run = Play({{slot::kBucket, 1}}, s.Plan());
  EXPECT_EQ(run.Finds(), std::vector<bool>(11, true)) << run.out << run.err;
  EXPECT_EQ(File("Daten.tmp"), Record({{slot::kBucket, 1}}));
}

// Guards what each thing of the workshop answers to a look and a use, before and after the
// peace.
class WorkshopAnswers : public Folga4Scenario, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(WorkshopAnswers, EachItsOwn) {
  const AnswerCase& c = GetParam();
  Script s;
  ToWorkshop(s).Answer(c.verb, c.at);
  ExpectAnswer(c.slots, s.Plan(), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Workshop, WorkshopAnswers,
    ::testing::Values(AnswerCase{"LookAtJost", {}, 2, kJost, 260},
                      AnswerCase{"LookAtJostAtPeace", {{kPeaceMade, 1}}, 2, kJost, 261},
                      AnswerCase{"LookAtCrowbar", {}, 2, kCrowbar, 264},
                      // Once given, the crowbar's place is the tool wall's.
                      AnswerCase{"LookAtCrowbarsPlace", {{kPeaceMade, 1}}, 2, kCrowbar, 265},
                      AnswerCase{"LookAtToolWall", {}, 2, kToolWall, 265},
                      AnswerCase{"LookAtBench", {}, 2, kBench, 262},
                      AnswerCase{"UseBench", {}, 3, kBench, 263},
                      AnswerCase{"LookAtDrum", {}, 2, kDrum, 266},
                      AnswerCase{"UnwindCable", {}, 3, kDrum, 267},
                      AnswerCase{"LookAtScrews", {}, 2, kScrews, 268}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the workshop a second visit finds after the peace (the marble gone into Jost's box,
// the crowbar and the cable with the player): Jost's other talk, enough given, no second
// crowbar or cable.
TEST_F(Folga4Scenario, SecondVisitAfterThePeace) {
  Script s;
  ToWorkshop(s).Shot("workshop").Click(kBenutze);
  for (const char* first : {"Der Wenzel und ich, wie", "Der knorrige Klotz? Mit",
                            "Der Wenzel und ich, wie"}) {
    s.Click(kJost).Find(first).Click(kJost, "right");
  }
  s.Click(kDrum).Find("Du hast doch, was Du").Click(kDrum, "right");
  s.Click(kNehme).Click(kCrowbar).Find("Du hast doch, was Du").Click(kCrowbar, "right");
  s.Click(kNehme).Click(kScrews).Find("Den bring ich dem Wenzel").Click(kScrews, "right");
  const Slots after_z2 = {{kPeaceMade, 1}, {slot::kBucket, 1}};
  const ProgramRun run = Play(after_z2, s.Plan());
  EXPECT_EQ(run.Finds(), std::vector<bool>(6, true)) << run.out << run.err;
  EXPECT_EQ(OffPicture("workshop", 215), 0);
  EXPECT_EQ(File("Daten.tmp"), Record(after_z2));
}

// Guards the peace in the English edition: Jost's joy and the two at the well in English, the
// box of the presents in English.
TEST_F(Folga4Scenario, ThePeaceInEnglish) {
  Script s;
  ToWorkshop(s).Hover(kJost).Click(kBenutze).Click(kJost).Find("My marble!!! My lucky");
  s.Click(kJost, "right").Find("Jost, you old mule! I'm").Click(kJost, "right");
  s.Find("Never mind, you old").Click(kJost, "right").Text().Click(kJost, "right");
  s.Hover(kToolWall);
  const ProgramRun run = Play({{slot::kBlueMarble, 1}}, s.Plan(), {"--lang", "en"});
  EXPECT_EQ(run.Finds(), std::vector<bool>(3, true)) << run.out << run.err;
  ASSERT_EQ(run.ScreenCount(), 3u);
  EXPECT_EQ(LabelOf(run.Screen(0)), "Jost");
  EXPECT_TRUE(ShowsMessage(run.Screen(1), 269, "en")) << Dump(run.Screen(1));
  EXPECT_EQ(LabelOf(run.Screen(2)), "Tool wall");
  EXPECT_EQ(HandedBack(slot::kCrowbar), 1.0f);
  EXPECT_EQ(HandedBack(slot::kBlueMarble), 0.0f);
}

}  // namespace
