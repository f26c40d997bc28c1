// The 40 level checks in declaration order; a level scene binds one of them by name.
#pragma once

// Applies the macro X to each check name in turn, so code that needs something per check passes
// its own macro; X must bring any separator, as the list puts none between names. The order is a
// rule: Checker uses a name's place, from 0, as its row in the solution table. ConditionLevelPC
// comes fifteenth, so its row there is 14, and moving a name means moving its row.
#define QT_FOR_EACH_CHECK(X) \
  X(ConditionLevel1)         \
  X(ConditionLevel2)         \
  X(ConditionLevel3)         \
  X(ConditionLevel4)         \
  X(ConditionLevel5)         \
  X(ConditionLevel6)         \
  X(ConditionLevel7)         \
  X(ConditionLevel8)         \
  X(ConditionLevel9)         \
  X(ConditionLevel10)        \
  X(ConditionLevel11)        \
  X(ConditionLevel12)        \
  X(ConditionLevel13)        \
  X(ConditionLevel14)        \
  X(ConditionLevelPC)        \
  X(ConditionLevelCupBoard)  \
  X(ConditionLevelSpeaker)   \
  X(ConditionLevelDrayer)    \
  X(ConditionLevelFran)      \
  X(ConditionLevelDrobe)     \
  X(ConditionLevelDraw)      \
  X(ConditionLevelClock)     \
  X(ConditionLevelChair)     \
  X(ConditionLevelCompCase)  \
  X(ConditionLevelHospital)  \
  X(ConditionLevelPolice)    \
  X(ConditionLevelBank)      \
  X(ConditionLevelState)     \
  X(ConditionLevelBeauty)    \
  X(ConditionLevelFashion)   \
  X(ConditionLevel15)        \
  X(ConditionLevel16)        \
  X(ConditionLevel17)        \
  X(ConditionLevel18)        \
  X(ConditionLevel19)        \
  X(ConditionLevel20)        \
  X(ConditionLevel21)        \
  X(ConditionLevel22)        \
  X(ConditionLevel23)        \
  X(ConditionLevel24)
