#include "GameTypes.h"

#include "Curtain/CurtainLoader.h"
#include "data/TypeRegistry.h"
#include "Infrastructure/GameBootstraper.h"
#include "StaticData/ItemData.h"
#include "StaticData/ItemList.h"
#include "StaticData/NoteData.h"
#include "StaticData/NoteList.h"
#include "StaticData/QuestData.h"
#include "StaticData/QuestList.h"

void RegisterGameTypes(Engine::TypeRegistry& registry) {
    registry.Register<StaticData::BaseData>("BaseData");
    registry.Register<StaticData::ItemData>("ItemData");
    registry.Register<StaticData::NoteData>("NoteData");
    registry.Register<StaticData::QuestData>("QuestData");
    registry.Register<StaticData::ItemList>("ItemList");
    registry.Register<NoteList>("NoteList");
    registry.Register<QuestList>("QuestList");
    registry.Register<CurtainLoader>("CurtainLoader");
    registry.Register<Infrastructure::GameBootstraper>("GameBootstraper");
}
