// Objects of the test server, in containers and on boards.
#pragma once

#include <vector>

#include "document/page_object.h"
#include "ole/container_objects.h"
#include "ole/server/test_server.h"
#include "support/test_board.h"

void RegisterTileServer();

/// The same, and has the Insert Object dialog answered with a new tile.
void UseTileServer();

/// The object is loaded for this.
TileState& TileOf(ContainerLine& line);
TileState& TileOf(const OleObject& object);

/// With the object tool, by a click on the first label.
OleObject& InsertTile(TestBoard& test, POINT at = {600, 800});

/// Those of the first page, from the back to the front.
std::vector<OleObject*> OleObjectsOf(const Document& doc);
