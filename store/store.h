#pragma once
// The data store shared by all three programs.

#include "store/database.h"
#include "store/item_details.h"
#include "store/music_records.h"
#include "store/placed_copies.h"
#include "store/query_records.h"
#include "store/retrieval_attempts.h"
#include "store/source_outcomes.h"
#include "store/storage.h"
