// changeseams.h: the change notice to the views registered with a document, until the view work
// keeps the registrations.
#pragma once

// SEAM: tells every view registered with the current document that its text changed; the view
// work keeps the registrations. Records the call.
void VwNotifyViewsChanged();
