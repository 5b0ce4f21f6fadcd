import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';

import './styles.css';

import { App } from './workspace/App';
import { ErrorBoundary } from './workspace/errors/ErrorBoundary';
import { installErrorHandlers } from './workspace/errors/reportError';
import { hideSplash, SPLASH_FALLBACK_MS } from './workspace/splash';

installErrorHandlers(window);
window.setTimeout(hideSplash, SPLASH_FALLBACK_MS);
const rootElement = document.getElementById('root');
if (rootElement) {
  createRoot(rootElement).render(
    <StrictMode>
      <ErrorBoundary>
        <App />
      </ErrorBoundary>
    </StrictMode>,
  );
}
