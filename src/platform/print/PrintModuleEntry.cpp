// The entry of the printing module: the real print service, made for the program that loads it.
#include "platform/QtPrintService.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT PrintService* vorello_create_print_service()
{
    return new QtPrintService;
}
