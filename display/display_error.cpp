/*
 * Builds the display's numbered errors under the product name; failWith lets a failing call fill
 * its caller's optional error and return false in one statement.
 */
#include "display/display_error.h"

#include "display/notifier.h"

DisplayError::DisplayError(int32_t number, QString description, QString source)
    : number_(number), source_(std::move(source)), description_(std::move(description))
{}

bool failWith(DisplayError* error, int32_t number, const QString& description)
{
    if (error)
        *error = DisplayError(number, description, kProductName);
    return false;
}
