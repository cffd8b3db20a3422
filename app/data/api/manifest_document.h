#pragma once

#include "data/api/json_body.h"

// The desktop manifest as fetched: its decoded JSON object. The manifest
// service reads its records from body.root().
struct ManifestDocument
{
    JsonBody body;
};
