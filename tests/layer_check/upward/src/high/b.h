// A header of the higher layer.
#pragma once
