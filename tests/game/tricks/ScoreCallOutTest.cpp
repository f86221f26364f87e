// Every score the game adds is named with its points on the stunt text display, beside
// the detectors' own words; survival seconds and empty scores are not announced.

#include "TrickTestFixture.h"

#include "game/tricks/CallOutPhrase.h"
#include "game/tricks/ScoreCallOut.h"

namespace {

using Tarnwick::UI::Tricks::CallOutPhrase;
using Tarnwick::UI::Tricks::ScoreCallOut;

TEST_F(TrickTest, EveryScoreIsCalledOutByItsStuntsNameAndPoints) {
    engine::GameObject::Create("CallOuts")->AddComponent<ScoreCallOut>();
    Frames(1);
    manager->AddScore(4, ScoreType::Airtime);
    manager->AddScore(10, ScoreType::LoopTheLoop);
    manager->AddScore(23, ScoreType::Drifting);
    manager->AddScore(50, ScoreType::None);  // a toilet-roll gate
    manager->AddScore(1, ScoreType::Time);   // the clock shows survival
    manager->AddScore(0, ScoreType::Airtime);  // the landing watcher's empty score
    EXPECT_EQ(Messages(), (std::vector<std::string>{"AIR TIME +4", "LOOP-THE-LOOP +10", "DRIFT +23", "TOILET ROLL +50"}));
    EXPECT_EQ(Points(ScoreType::Total), 88) << "announcing changes no score";
}

TEST(ScoreCallOutPhrases, EachCallOutReadsBackAsItsPhraseWithThePoints) {
    for (const std::string& phrase : ScoreCallOut::Phrases()) {
        const auto type = [&] {
            for (int t = 0; t <= 11; ++t) {
                const auto candidate = static_cast<Tarnwick::Common::Score::ScoreType>(t);
                const char* p = ScoreCallOut::PhraseFor(candidate);
                if (p && phrase == p) return candidate;
            }
            return Tarnwick::Common::Score::ScoreType::Total;
        }();
        const std::string text = ScoreCallOut::TextFor(37, type);
        SCOPED_TRACE(text);
        const CallOutPhrase read = CallOutPhrase::Read(text);
        EXPECT_EQ(read.phrase, phrase) << "the panel finds the phrase to translate";
        EXPECT_EQ(read.fields.at("Points"), "37");
    }
    EXPECT_EQ(ScoreCallOut::PhraseFor(Tarnwick::Common::Score::ScoreType::Time), nullptr);
}

}  // namespace
