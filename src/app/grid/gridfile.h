#pragma once
#include "app/base/savefile.h"

#include <QByteArray>
#include <QString>

namespace orv::app {

class SpreadModel;

// Grid files (".ss3": a grid's layout and data, kept by the desks as
// samples, layouts and hand-over files): one self-describing JSON document
// of a SpreadModel.
//
//   {"format": "orvsql-grid", "version": 1, "rows": R, "cols": C,
//    "columns": [{"width": w, "hidden": false}, ...],   columns 0..C
//    "cells": [{"r": 1, "c": 2, "text": "...", "back": "#rrggbb",
//               "fore": "#rrggbb", "bold": true, "align": 132}, ...]}
//
// Rows and columns count as in the model (row 0 the headers). Only cells
// with a text or a format are listed; a cell's absent keys are empty.
// A printed form adds, when it has any, its row heights and pictures:
//    "rowHeights": [{"r": 2, "points": 30}, ...],
//    "pictures": [{"r": 48, "c": 2, "png": "<base64>", "align": 132,
//                  "stretch": true}, ...]
// and a read sets those listed (others keep theirs).
namespace GridFile {

QByteArray toBytes(const SpreadModel &grid);
// Replaces the grid's size, column widths, texts and formats by the
// document's; false and the grid untouched when the bytes are not such a
// document (or a cell lies outside its size).
bool fromBytes(const QByteArray &bytes, SpreadModel &grid);

// Writes the file whole or not at all (SaveFile: a failed or interrupted
// save leaves the old file), readable as `access` says; false with the
// reason in `error`.
bool save(const QString &path, const SpreadModel &grid, QString *error = nullptr,
          SaveFile::Access access = SaveFile::Access::Kept);
// Reads the file into the grid; false and the grid untouched when it is
// missing, unreadable or damaged.
bool load(const QString &path, SpreadModel &grid);

} // namespace GridFile

} // namespace orv::app
